// One Ludo seat as the scene shows it: the touch on the dice and its spin, the value chips, a
// person's offer and touch of a token, the walk of the token in play cell by cell, the wait for a
// captured token's way back, the flight home, and the victory panel. Every decision (the roll,
// the computer's choice, the commit, the landing, the next phase) is a step of the match
// (ludo/match.h), which this seat's handlers call.
#pragma once

#include "engine/assets.h"
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/scene_object.h"
#include "engine/sequence.h"
#include "engine/translation.h"
#include "game/dice_roll.h"
#include "game/seat_context.h"
#include "ludo/level.h"
#include "ludo/match.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace varnolet {

class player_sc;
class puck;

class MyPlayer : public engine::BehaviourOf<MyPlayer> {
public:
    void update() override; // the victory check, every frame whatever the turn

    // Phase handlers, called by the turn manager on the current seat.
    void HandleTouch();     // strike
    void HandleStriking();  // striking
    void thinking();        // thinking
    void handleColliding(); // colliding
    void HandleMovement();  // movement

    // Commits the value in play to `token`, which becomes the token in play: the match places
    // it and uses up the value (or refuses a move past the home cell); the chips follow.
    void setPuckValue(puck& token);

    // Token highlight for a person's choice.
    void startAnimation();
    void startOpenAnimation();
    void stopAnimation();

    // This seat in the match, and the token in play (the match's `moving`) as the scene shows
    // it; nothing when the match or the token is missing.
    ludo::Seat* state() const;
    puck* selected_token() const;

    // Read access for the driver and tests.
    bool waiting_touch() const { return isWaitingTouch; }
    const std::vector<engine::ObjectRef>& chips() const { return diceValues; }
    engine::Vec3 dice_angle() const { return roll_.face_angles(); }
    bool spinning() const { return roll_.spinning(); }

    engine::ObjectRef myPuck1;
    // The seat's tokens in token order at the start; a token that reached home is gone.
    std::array<engine::Ref<puck>, ludo::tokens_per_seat> tokens;
    engine::ObjectRef dice;
    engine::Ref<player_sc> plyer;
    std::shared_ptr<ludo::Match> match; // the turn manager's
    int seat = 0;                       // this seat's index in the match
    engine::ObjectRef name;             // carries a text mesh
    engine::ObjectRef prefab;
    std::string tag;

private:
    std::vector<engine::ObjectRef> diceValues;

public:
    std::vector<engine::Sprite> cubeValue;
    std::vector<engine::ObjectRef> pottedPuck; // each carries a sprite renderer
    engine::Sprite sprite = nullptr;
    // The open tokens that can use the value in play, as a person's offer last counted them.
    int isAvailable = 0;
    engine::ObjectRef firstObj; // the token a person's one-choice offer moved
    SeatContextRef UI;          // the scene's menu controller

private:
    engine::Ref<puck> onj; // the token captured last, walking back to its yard
    bool isWaitingTouch = false;

public:
    engine::ObjectRef win;    // carries a UI text
    engine::ObjectRef winimg; // the victory picture, a UI image on the panel
    std::vector<engine::Sprite> winsprite;
    engine::ObjectRef winpanel;

private:
    engine::Sequence dicestop();

    // The shared steps of the choice and the commit.
    void person_choice(int value);
    void computer_choice();
    void commit(puck& token);
    void pass();
    // The notice of a turn lost for want of a move, naming the seat and the value it could not use.
    engine::Message no_move_notice(int value) const;
    void consume_chip();
    void discard_chips();
    // The steps of a landing (handleColliding): a capture told and its token sent walking home,
    // the tray slot a token arriving home takes (none when it is not arriving; false when its
    // slot is missing), and what the scene shows of the match's end of the landing.
    void capture_on_landing(player_sc& turns);
    bool home_slot(const ludo::Seat& me, const puck* token, engine::SceneObject*& slot) const;
    void show_landing(puck* token, engine::SceneObject* slot);
    // The two start operations: the chip of the value in play pulses, and every token is offered
    // through `isOpenState` (also in the yard) or `isAnimated` (only once out).
    void offer_tokens(bool in_the_yard_too);

    DiceRoll roll_;
    // The computer level's own random numbers, seeded from the engine's seed and the seat at its
    // first choice.
    std::optional<ludo::LevelStream> level_stream_;

    friend struct LudoTestAccess;
};

} // namespace varnolet
