// What the narrator says once a frame, and the controls a scene hands the engine.
#include "access/narrator.h"

#include "access/spoken.h"
#include "effects/toast.h"
#include "engine/accessibility.h"
#include "engine/components.h"
#include "engine/engine.h"
#include "ludo/player_sc.h"
#include "menus/UI_Manager.h"
#include "menus/menu_controller.h"
#include "snakes/S_player_sc.h"

#include <memory>
#include <string_view>
#include <utility>

namespace varnolet {
namespace {

// The texts a screen shows beside its buttons (whose words are the buttons' names), in
// hierarchy order.
void screen_texts(const engine::SceneObject& object, std::vector<std::string>& texts) {
    // Stopping here also skips everything beneath the object, so a button's label is not read out
    // among the screen's texts.
    if (!object.active_in_hierarchy() || object.button() != nullptr) {
        return;
    }
    if (const engine::UiText* text = object.ui_text(); text != nullptr && !text->text.empty()) {
        texts.push_back(text->text);
    }
    for (const engine::SceneObject* child : object.children()) {
        screen_texts(*child, texts);
    }
}

// A screen's texts said one after the other, each as a sentence.
std::string as_sentences(const std::vector<std::string>& texts) {
    std::string said;
    for (const std::string& text : texts) {
        // The space goes between sentences only, so a screen without texts gives an empty string.
        if (!said.empty()) {
            said += ' ';
        }
        said += spoken::as_sentence(text).shown();
    }
    return said;
}

// Returns a pointer to the scene's own text, not a copy, so callers compare or copy it at once. It
// is null when the holder is empty or carries no text.
const std::string* ui_text_of(const engine::ObjectRef& holder) {
    const engine::SceneObject* object = holder.get();
    return object != nullptr && object->ui_text() != nullptr ? &object->ui_text()->text : nullptr;
}

// A switch shows "on" while its button wears the first of its two pictures.
void mark_switch(engine::Control& control, const engine::ObjectRef& button,
                 const std::vector<engine::Sprite>& pictures) {
    const engine::SceneObject* object = button.get();
    // This is called for each control in turn, so one that belongs to another object must pass
    // through with its state unchanged.
    if (object == nullptr || !(control.object == button) || object->ui_image() == nullptr ||
        pictures.empty()) {
        return;
    }
    control.pressed = object->ui_image()->sprite == pictures.front();
}

// A choice's button is on while its mark shows: the language in force, the computer's level.
void mark_choice(engine::Control& control, std::string_view handler,
                 const std::vector<engine::ObjectRef>& marks) {
    const engine::SceneObject* object = control.object.get();
    const engine::Button* button = object != nullptr ? object->button() : nullptr;
    // The button's argument is the index of its mark, so argument 2 reads the third one. The
    // negative check comes before the cast, which would turn -1 into a huge index.
    if (button == nullptr || button->handler != handler || !button->argument ||
        *button->argument < 0 || static_cast<std::size_t>(*button->argument) >= marks.size()) {
        return;
    }
    const engine::SceneObject* mark = marks[static_cast<std::size_t>(*button->argument)].get();
    // Looks at the mark's own flag, so a hidden parent does not make the choice look switched off.
    control.pressed = mark != nullptr && mark->active_self();
}

} // namespace

// Without menus the list of screens stays empty, and narrate then tells the match but no screens,
// prompts or notices.
Narrator::Narrator(const NarrationParts& parts)
    : menus_(parts.menus), ludo_(parts.ludo), snakes_(parts.snakes) {
    const MenuController* controller = parts.menus;
    if (controller == nullptr) {
        return;
    }
    for (const engine::ObjectRef& screen :
         {controller->selectgame, controller->fbpage, controller->MainScreen,
          controller->playerChoose, controller->colorChoose, parts.winpanel, controller->quitpanel,
          controller->exit_popup, controller->howtoplay}) {
        // Starts as not shown, so a screen that is already open in the first frame is read out.
        screens_.push_back({screen, false});
    }
}

// Runs the match before the screens and notices, because whether a notice is said depends on what
// the match's narration covered in this same frame. Each part compares with what the last call
// remembered, so it is meant to run once a frame.
void Narrator::narrate(engine::Engine& engine) {
    engine::Accessibility& access = engine.accessibility();
    const auto say = [&access](const spoken::Message& sentence) {
        access.say(sentence.shown());
    };
    bool covered = false;
    View view = View::menus;
    // The view has to be refilled before observe, which works purely from the values in it;
    // covered is read afterwards because observe resets it at its start.
    if (const player_sc* match = ludo_.get()) {
        watch_ludo(*match, ludo_view_);
        ludo_narration_.observe(ludo_view_, say);
        covered = ludo_narration_.covered();
        view = ludo_view_.shown ? View::ludo : view;
    }
    if (const S_player_sc* match = snakes_.get()) {
        watch_snakes(*match, snakes_view_);
        snakes_narration_.observe(snakes_view_, say);
        covered = snakes_narration_.covered();
        view = snakes_view_.shown ? View::snakes : view;
    }
    // Named again only when it changes, or the language does.
    if (view != view_ || engine::language().code != view_language_) {
        view_ = view;
        // The language is remembered beside the view because the name is worded in it: after a
        // switch the same view needs naming again.
        view_language_ = engine::language().code;
        const spoken::Message name = view == View::ludo     ? spoken::ludo_board()
                                     : view == View::snakes ? spoken::snakes_board()
                                                            : spoken::menus();
        access.set_view_name(name.shown());
    }

    const MenuController* controller = menus_.get();
    if (controller == nullptr) {
        return;
    }
    for (Watched& screen : screens_) {
        const engine::SceneObject* object = screen.object.get();
        const bool shown = object != nullptr && object->active_in_hierarchy();
        // Only the change from hidden to shown is said; a screen that stays open is not repeated.
        if (shown && !screen.shown) {
            std::vector<std::string> texts;
            screen_texts(*object, texts);
            access.say(as_sentences(texts));
            // The prompt was just read with the screen's other texts, so it is remembered here;
            // otherwise the check below would say it again in the same frame.
            if (screen.object == controller->colorChoose) {
                const std::string* prompt = ui_text_of(controller->colorText);
                prompt_ = prompt != nullptr ? *prompt : std::string();
            }
        }
        // Updated on closing as well, so a screen that is opened again is read again.
        screen.shown = shown;
    }
    // The colour prompt asks for the next player's colour while the screen stays.
    if (const engine::SceneObject* colours = controller->colorChoose.get();
        colours != nullptr && colours->active_in_hierarchy()) {
        if (const std::string* prompt = ui_text_of(controller->colorText);
            prompt != nullptr && *prompt != prompt_) {
            prompt_ = *prompt;
            say(spoken::as_sentence(prompt_));
        }
    }
    // A notice is said unless the match's own sentence of this frame said what it tells.
    if (const engine::SceneObject* holder = controller->toast.get()) {
        if (const Toast* notice = holder->get<Toast>(); notice != nullptr) {
            // Compares how often a notice was shown and not its words, so the same text shown
            // twice in a row is still noticed the second time.
            if (notice->shown_count() != notices_ && !covered) {
                access.say(notice->text());
            }
            // Taken over even when the notice was covered; otherwise it would be said a frame
            // late, once covered is false again.
            notices_ = notice->shown_count();
        }
    }
}

// Registers two callbacks, one that speaks and one that completes the list of controls. The first
// shares ownership of the narrator, so its remembered views last as long as the callback does.
void attach_narration(engine::Engine& engine, const NarrationParts& parts) {
    auto narrator = std::make_shared<Narrator>(parts);
    engine.accessibility().set_narration(
        [narrator](engine::Engine& game) { narrator->narrate(game); });
    // The callbacks outlive this call, so they hold references of their own and look each object
    // up anew, skipping one that is gone.
    const engine::Ref<MenuController> menus = parts.menus;
    const engine::Ref<player_sc> ludo = parts.ludo;
    const engine::Ref<S_player_sc> snakes = parts.snakes;
    engine.accessibility().set_game_controls(
        [menus, ludo, snakes](const engine::Engine& game, std::vector<engine::Control>& controls) {
            if (const MenuController* controller = menus.get()) {
                // The cast gives null when the menus are not a UI_Manager, and the level buttons
                // are then left unmarked.
                const auto* ludo_menus = dynamic_cast<const UI_Manager*>(controller);
                // Goes through the controls already in the list, before the match adds its dice
                // and tokens, which need no switch or choice state.
                for (engine::Control& control : controls) {
                    mark_switch(control, controller->soundbtn, controller->soundsprite);
                    mark_switch(control, controller->musicbtn, controller->musicsprite);
                    mark_choice(control, "onSelectLanguage", controller->languageMarks);
                    if (ludo_menus != nullptr) {
                        mark_choice(control, "onSelectLevel", ludo_menus->levelMarks);
                    }
                }
            }
            if (const player_sc* match = ludo.get()) {
                add_ludo_controls(game, *match, controls);
            }
            if (const S_player_sc* match = snakes.get()) {
                add_snakes_controls(game, *match, controls);
            }
        });
}

} // namespace varnolet
