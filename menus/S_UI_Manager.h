// The Snakes and Ladders scene's menu controller: the sibling of UI_Manager, plus the win
// announcement of the match.
#pragma once

#include "engine/assets.h"
#include "engine/behaviour.h"
#include "engine/scene_object.h"
#include "engine/sequence.h"
#include "game/seat_context.h"

#include <string>
#include <vector>

namespace varnolet {

class S_player_sc;

class S_UI_Manager : public engine::BehaviourOf<S_UI_Manager>, public SeatContext {
public:
    S_UI_Manager();

    // The seat context of the match's seats.
    bool against_computer() const override { return isWithAI; }
    bool play_effect(std::size_t slot, float volume, EffectStart start) override {
        return play_effect_clip(audioSource, impact, slot, volume, start);
    }
    void close_settings() override { close_settings_buttons(musicbtn, soundbtn); }

    void awake() override; // when loaded: the music
    void start() override; // when first active: time scale 0 and the first screen

    void PlayClick();
    void LudoClick();
    void Snakeclick();
    void Guest();
    void OnClicksetting();
    void OnClickSound();
    void OnClickmusic();
    void playWithAI();
    void playOffline();
    void onPlayerNo(int index);
    void onSelectColor(int index);
    void InitCallback() {}
    void fbclick() {}
    void OnGameShown(bool isGameShown);

    void OnBackClick();
    void GameleftYes();
    void GameleftNo();
    void Exit_yes();
    void Exit_no();

    void OnRateButtonClick();
    void OnMoreGameClick();
    void OnShareClick();

    // The end of a seat's race on square 100.
    void winPlayer() override;

    void PlayClickSound();

    std::string subject;
    std::string body;
    engine::ObjectRef GM;
    engine::ObjectRef MainScreen;
    engine::ObjectRef playScreen;
    engine::ObjectRef colorChoose;
    engine::ObjectRef playerChoose;
    engine::ObjectRef loading;
    engine::ObjectRef exit_popup;
    engine::ObjectRef quitpanel;
    engine::ObjectRef fbpage;
    engine::ObjectRef BG;
    engine::ObjectRef winpanel;
    engine::ObjectRef selectgame;
    std::vector<engine::ObjectRef> colors;
    engine::ObjectRef colorText; // carries a UI text
    engine::ObjectRef name;
    engine::ObjectRef profilepicture;
    bool isWithAI = false;
    int MaxPlayer = 0;
    int count = 0;
    std::vector<engine::Clip> impact;
    engine::ObjectRef audioSource;
    engine::ObjectRef bgmusic;
    engine::ObjectRef currentState;
    engine::ObjectRef soundbtn;
    engine::ObjectRef musicbtn;
    engine::ObjectRef p3btn;
    engine::ObjectRef p2btn;
    engine::ObjectRef p4btn;
    engine::ObjectRef aibtn;
    engine::ObjectRef offlinebtn;
    std::vector<engine::Sprite> soundsprite;
    std::vector<engine::Sprite> musicsprite;
    std::vector<engine::Sprite> bgimage;
    engine::Ref<S_player_sc> gmplayersc;
    int potted = 0;
    std::vector<engine::ObjectRef> win; // each carries a UI text
    std::string fbtoken;
    bool first = true;
    std::vector<engine::Sprite> winimg;

private:
    engine::Sequence rate();
    engine::Sequence moregames();
    engine::Sequence share();
};

} // namespace varnolet
