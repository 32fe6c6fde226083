// One Ludo seat: the roll (with the one forced six per match), the choice of a token by touch or
// by the computer's rules, the commit and walk of a move, the landing with captures and arrival
// home, the token highlight, and the victory check.
#pragma once

#include "engine/assets.h"
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/scene_object.h"
#include "engine/sequence.h"
#include "game/seat_context.h"

#include <string>
#include <vector>

namespace varnolet {

class player_sc;
class puck;

class MyPlayer : public engine::BehaviourOf<MyPlayer> {
public:
    MyPlayer();

    void start() override;  // seat start: the forced-six threshold
    void update() override; // the victory check, every frame whatever the turn

    // Phase handlers, called by the turn manager on the current seat.
    void HandleTouch();     // strike
    void HandleStriking();  // striking
    void thinking();        // thinking
    void handleColliding(); // colliding
    void HandleMovement();  // movement

    // Applies the value in play to `selectedPuck`.
    void setPuckValue();

    // Token highlight for a person's choice.
    void startAnimation();
    void startOpenAnimation();
    void stopAnimation();

    // Read access for the driver and tests.
    int potted_count() const { return pottedCount; }
    int random_no() const { return randomNO; }
    int count_no() const { return countNo; }
    bool waiting_touch() const { return isWaitingTouch; }
    const std::vector<engine::ObjectRef>& chips() const { return diceValues; }
    engine::Vec3 dice_angle() const { return diceangle; }

    engine::ObjectRef myPuck1;
    engine::ObjectRef dice;
    engine::ObjectRef grid;
    engine::Ref<player_sc> plyer;
    bool rotate = false;
    bool isPlayer = false;

private:
    engine::Vec3 diceangle;

public:
    engine::ObjectRef name; // carries a text mesh
    int count = 0;
    int startIndex = 0;
    int endIndex = 0;
    int startHome = 0;
    int endHome = 0;
    engine::ObjectRef selectedPuck;
    engine::ObjectRef firstObj;
    engine::ObjectRef prefab;
    std::string tag;
    std::vector<int> diceNo;

private:
    std::vector<engine::ObjectRef> diceValues;
    int randomNO = 0;
    int countNo = 0;

public:
    std::vector<engine::Sprite> cubeValue;
    bool isPlayable = false;

private:
    int pottedCount = 0;

public:
    std::vector<engine::ObjectRef> pottedPuck; // each carries a sprite renderer
    engine::Sprite sprite = nullptr;
    int openPuckCount = 0;
    int isAvailable = 0;
    int totalpuck = 4;

private:
    bool beat = false;
    bool reachedstop = false;
    bool reachedhome = false;
    bool firsttimedischeck = true;
    int mindis_temp = 0;
    int mindis = 0;

public:
    SeatContextRef UI; // the scene's menu controller
    bool isIN = false;

private:
    engine::Ref<puck> onj;

public:
    int overlapcount = 0;

private:
    bool isWaitingTouch = false;

public:
    bool follow = false;
    engine::ObjectRef win; // carries a UI text
    std::vector<engine::Sprite> winsprite;
    engine::ObjectRef winpanel;

private:
    void newangle();
    engine::Sequence dicestop();

    // The shared steps of the choice and the commit.
    void person_choice(int value);
    void computer_choice();
    void commit(engine::SceneObject& token);
    void pass();
    // The notice of a turn lost for want of a move, naming the seat and the value it could not use.
    engine::Message no_move_notice(int value) const;
    void consume_value();
    void discard_values();
    // The two start operations: the chip of the value in play pulses, and every token is offered
    // through `isOpenState` (also in the yard) or `isAnimated` (only once out).
    void offer_tokens(bool in_the_yard_too);

    // The rewarded video is asked for once per victory of this seat, not in every frame the
    // victory panel stays up.
    bool reward_video_asked_ = false;

    friend struct LudoTestAccess;
};

} // namespace varnolet
