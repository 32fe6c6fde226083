// The Ludo scene's menu controller: screens from the game choice to a configured match, the
// settings buttons, the scene's effect and music sources, back/leave/exit and rate/share.
#pragma once

#include "engine/assets.h"
#include "engine/behaviour.h"
#include "engine/scene_object.h"
#include "engine/sequence.h"
#include "game/seat_context.h"

#include <string>
#include <vector>

namespace varnolet {

class UI_Manager : public engine::BehaviourOf<UI_Manager>, public SeatContext {
public:
    UI_Manager();

    // The seat context of the match's seats.
    bool against_computer() const override { return isWithAI; }
    bool play_effect(std::size_t slot, float volume, EffectStart start) override {
        return play_effect_clip(audioSource, impact, slot, volume, start);
    }
    void close_settings() override { close_settings_buttons(musicbtn, soundbtn); }

    void awake() override; // when loaded: the music
    void start() override; // when first active: time scale and the first screen

    // Screens and settings.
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
    // Social-login hooks: they do nothing.
    void InitCallback() {}
    void fbclick() {}
    void fbLogin() {}
    void OnGameShown(bool isGameShown);

    // Back navigation, leave and exit.
    void OnBackClick();
    void GameleftYes();
    void GameleftNo();
    void Exit_yes();
    void Exit_no();

    // Outward actions.
    void OnRateButtonClick();
    void OnMoreGameClick();
    void OnShareClick();

    // Plays slot 0 at volume 0.5 while sound effects are on.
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
    engine::ObjectRef Ludogridmanager;
    engine::ObjectRef BG;
    engine::ObjectRef userprofile;
    engine::ObjectRef selectgame;
    std::vector<engine::ObjectRef> colors;
    engine::ObjectRef colorText; // carries a UI text
    engine::ObjectRef name;      // carries a UI text
    engine::ObjectRef profilepicture;
    bool isWithAI = false;
    int MaxPlayer = 0;
    int count = 0;
    std::vector<engine::Clip> impact;
    engine::ObjectRef audioSource; // carries the effect audio source
    engine::ObjectRef bgmusic;     // carries the music audio source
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
    std::string fbtoken;
    bool first = true;

private:
    engine::Sequence rate();
    engine::Sequence moregames();
    engine::Sequence share();
};

} // namespace varnolet
