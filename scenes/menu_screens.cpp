// Authoring of the menu screens both scenes share: where every screen, button, text and picture
// stands, which handler each button calls, and which objects slide, pop in or stretch.
#include "scenes/menu_screens.h"

#include "access/spoken.h"
#include "ads/Loadads.h"
#include "assets/art.h"
#include "assets/sound.h"
#include "effects/dicemove_sc.h"
#include "effects/fitToScreen.h"
#include "effects/held_menu_dice.h"
#include "effects/lerping_sc.h"
#include "effects/popup_sc.h"
#include "effects/toast.h"
#include "engine/behaviour.h"
#include "engine/camera.h"
#include "engine/components.h"
#include "engine/engine.h"
#include "engine/math.h"
#include "engine/notice_look.h"
#include "engine/translation.h"
#include "engine/ui_lookup.h"
#include "game/languages.h"
#include "game/seat_words.h"
#include "menus/menu_controller.h"

#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace varnolet {

namespace {

using engine::Color;
using engine::Message;
using engine::SceneObject;
using engine::Vec2;

// Palette of the menus.
constexpr Color ink{0.13F, 0.14F, 0.22F, 1};
constexpr Color light_ink{0.97F, 0.97F, 1.0F, 1};
constexpr Color accent{0.98F, 0.55F, 0.18F, 1};     // the main action
constexpr Color secondary{0.16F, 0.38F, 0.78F, 1};  // the other choices
constexpr Color card{1, 1, 1, 0.94F};               // panels on the backdrop
constexpr Color unselected{0.86F, 0.88F, 0.94F, 1}; // the other game's card
constexpr Color dim{0.03F, 0.03F, 0.08F, 0.72F};    // behind a confirmation

// Relative luminance of a colour (channels in sRGB), for the contrast of a label on its backing.
float luminance(Color colour) {
    const auto linear = [](float channel) {
        return channel <= 0.04045F ? channel / 12.92F : std::pow((channel + 0.055F) / 1.055F, 2.4F);
    };
    return 0.2126F * linear(colour.r) + 0.7152F * linear(colour.g) + 0.0722F * linear(colour.b);
}

// The ink of a label on a button or card of colour `backing`: the dark or the light one, whichever
// stands out more (4.5:1 or better on every colour of the menus).
Color label_ink(Color backing) {
    const float behind = luminance(backing);
    const float dark = (behind + 0.05F) / (luminance(ink) + 0.05F);
    const float light = (luminance(light_ink) + 0.05F) / (behind + 0.05F);
    return dark > light ? ink : light_ink;
}

// The menus fill the screen below the top bar, whose buttons stay usable on every screen; their
// own buttons stay above the ad banner.
constexpr float menu_bottom = 0;
constexpr float menu_top = menu_layout::top_bar_bottom;
constexpr Vec2 menu_centre{360, (menu_bottom + menu_top) / 2};
constexpr Vec2 menu_size{720, menu_top - menu_bottom};

// The sliding buttons start off screen, to the left or the right, and move this many pixels a
// frame toward the middle (about 11 frames).
constexpr float slide_speed = 60;
constexpr float off_left = -300;
constexpr float off_right = 1020;
constexpr Vec2 wide_button{500, 118};

// A pop-in grows to about 1.2 times maxScale; this rests it at its authored size.
constexpr float popup_rest = 1 / 1.2F;

engine::Color seat_color(int seat) {
    const assets::Colour colour = assets::seat_colour(seat);
    return {colour.r, colour.g, colour.b, colour.a};
}

engine::Sprite ui_sprite(const std::string& name, Vec2 size) {
    return engine::sprite_asset(name, size);
}

// A UI element: a rectangle at a screen point.
SceneObject& element(engine::Engine& engine, SceneObject& parent, std::string name, Vec2 centre,
                     Vec2 size) {
    SceneObject& object = engine.create_object(std::move(name), &parent);
    object.set_position({centre.x, centre.y, 0});
    object.add_ui_rect(size);
    return object;
}

SceneObject& image(engine::Engine& engine, SceneObject& parent, std::string name, Vec2 centre,
                   Vec2 size, const std::string& sprite, Color color = engine::white,
                   bool blocks_touches = false) {
    SceneObject& object = element(engine, parent, std::move(name), centre, size);
    engine::UiImage& picture = object.add_ui_image();
    picture.sprite = ui_sprite(sprite, size);
    picture.color = color;
    picture.raycast_target = blocks_touches;
    return object;
}

SceneObject& text(engine::Engine& engine, SceneObject& parent, std::string name, Vec2 centre,
                  Vec2 size, Message line, float font_size, Color color, bool bold = true) {
    SceneObject& object = element(engine, parent, std::move(name), centre, size);
    engine::UiText& label = object.add_ui_text();
    label.show(std::move(line));
    label.font_size = font_size;
    label.color = color;
    label.bold = bold;
    return object;
}

// A button bound to `handler` (and `argument`) that calls `on_click`.
SceneObject& button(engine::Engine& engine, SceneObject& parent, std::string name, Vec2 centre,
                    Vec2 size, const std::string& sprite, Color color, const char* handler,
                    std::function<void()> on_click, std::optional<int> argument = std::nullopt) {
    SceneObject& object = image(engine, parent, std::move(name), centre, size, sprite, color, true);
    engine::Button& binding = object.add_button();
    binding.handler = handler;
    binding.argument = argument;
    binding.on_click = std::move(on_click);
    return object;
}

// A wide labelled button of the menus.
SceneObject& labelled_button(engine::Engine& engine, SceneObject& parent, std::string name,
                             Vec2 centre, const Message& label, Color color, const char* handler,
                             std::function<void()> on_click,
                             std::optional<int> argument = std::nullopt,
                             const char* icon = nullptr) {
    SceneObject& object = button(engine, parent, std::move(name), centre, wide_button, "button",
                                 color, handler, std::move(on_click), argument);
    const float text_x = icon != nullptr ? centre.x + 44 : centre.x;
    text(engine, object, "label", {text_x, centre.y}, {wide_button.x - 110, wide_button.y}, label,
         32, label_ink(color));
    if (icon != nullptr) {
        image(engine, object, "icon", {centre.x - wide_button.x / 2 + 62, centre.y}, {78, 78},
              icon);
    }
    return object;
}

// A shade over the whole screen that makes what it holds a dialog: while it is shown, touches and
// keys reach nothing else. Hidden until the dialog opens.
SceneObject& dialog_shade(engine::Engine& engine, SceneObject& canvas, const char* name) {
    Vec2 low;
    Vec2 high;
    if (!engine::ui_bounds(canvas, low, high)) {
        low = {0, 0};
        high = {720, 1280};
    }
    SceneObject& object = image(engine, canvas, name, {(low.x + high.x) / 2, (low.y + high.y) / 2},
                                {high.x - low.x, high.y - low.y}, "square", dim, true);
    object.ui_image()->modal = true;
    object.set_active(false);
    return object;
}

void slides_in(SceneObject& object) {
    object.add<lerping_sc>().speed = slide_speed;
}

// A full menu screen: a backdrop that covers the match and takes the touches that miss the
// screen's buttons, and a title.
SceneObject& screen(engine::Engine& engine, SceneObject& canvas, const char* name,
                    const Message& title, const Message& subtitle) {
    SceneObject& object = element(engine, canvas, name, menu_centre, menu_size);
    image(engine, object, "backdrop", menu_centre, menu_size, "background", engine::white, true);
    if (!title.empty()) {
        text(engine, object, "title", {360, 1040}, {660, 80}, title, 54, light_ink);
    }
    if (!subtitle.empty()) {
        text(engine, object, "subtitle", {360, 975}, {660, 50}, subtitle, 30, light_ink, false);
    }
    return object;
}

// Shows the face the decorative dice settled on; while it spins, the faces flicker by frame (never
// by a random draw, which would change the games' dice).
class DiceFaceView : public engine::BehaviourOf<DiceFaceView> {
public:
    void update() override {
        engine::SceneObject& object = game_object();
        engine::UiImage* picture = object.ui_image();
        if (picture == nullptr || picture->sprite == nullptr) {
            return;
        }
        int face = 0;
        bool spinning = false;
        if (const dicemove_sc* dice = object.get<dicemove_sc>()) {
            face = dice->count;
            spinning = dice->rotate;
        } else if (const held_menu_dice* held = object.get<held_menu_dice>()) {
            face = held->count;
            spinning = held->rotate;
        }
        if (spinning) {
            face = static_cast<int>(engine().frame_count() / 3 % 6) + 1;
        }
        if (face >= 1 && face <= 6) {
            picture->sprite =
                engine::sprite_asset("die_face_" + std::to_string(face), picture->sprite->size);
        }
    }
};

// Game choice: the two games (the other one loads its scene), this game's play button and the
// decorative dice.
SceneObject& build_selectgame(engine::Engine& engine, SceneObject& canvas, MenuGame game,
                              const MenuHandlers& handlers) {
    SceneObject& object = screen(engine, canvas, "selectgame", Message(), Message());
    image(engine, object, "logo", {360, 1080}, {190, 190}, "logo");
    text(engine, object, "title", {360, 940}, {660, 80}, Message::verbatim("Varnolet"), 64,
         light_ink);
    text(engine, object, "hint", {360, 880}, {660, 50}, Message("Choose a game"), 32, light_ink,
         false);

    // The game this scene plays stands out with an accent border behind its card.
    const bool ludo = game == MenuGame::ludo;
    image(engine, object, "current", {ludo ? 195.0F : 525.0F, 650}, {318, 358}, "panel", accent);
    SceneObject& ludo_card = button(engine, object, "ludo", {195, 650}, {300, 340}, "panel",
                                    ludo ? card : unselected, "LudoClick", handlers.LudoClick);
    image(engine, ludo_card, "picture", {195, 690}, {210, 210}, "dice_logo_ludo");
    text(engine, ludo_card, "label", {195, 530}, {280, 60}, Message("Ludo"), 38, ink);
    SceneObject& snakes_card = button(engine, object, "snakes", {525, 650}, {300, 340}, "panel",
                                      ludo ? unselected : card, "Snakeclick", handlers.Snakeclick);
    image(engine, snakes_card, "picture", {525, 700}, {200, 200}, "dice_logo_snakes");
    // Two lines, well inside the card, as wide as the picture above.
    text(engine, snakes_card, "label", {525, 540}, {220, 76}, Message("Snakes & Ladders"), 28, ink);

    SceneObject& play = button(engine, object, "play", {360, 350}, {440, 130}, "button", accent,
                               "PlayClick", handlers.PlayClick);
    text(engine, play, "label", {360, 350}, {400, 120}, Message("PLAY"), 56, label_ink(accent));

    // The Ludo dice settles in scaled time and on a random face. Scaled time stands still on the
    // Snakes and Ladders game-choice screen (time scale 0), whose dice settles in unscaled time
    // instead, and on a face that draws no random number.
    SceneObject& dice = image(engine, object, "menudice", {360, 195}, {84, 84}, "die_face_5");
    if (ludo) {
        dice.add<dicemove_sc>();
    } else {
        dice.add<held_menu_dice>();
    }
    dice.add<DiceFaceView>();
    return object;
}

void build_mode_screen(engine::Engine& engine, SceneObject& canvas, const Message& game_name,
                       const MenuHandlers& handlers, MenuScreens& screens) {
    SceneObject& object = screen(engine, canvas, "MainScreen", Message("Choose a mode"), game_name);
    SceneObject& ai = labelled_button(engine, object, "aibtn", {off_left, 720},
                                      Message("Play with Computer"), secondary, "playWithAI",
                                      handlers.playWithAI, std::nullopt, "avatar_computer");
    slides_in(ai);
    SceneObject& offline =
        labelled_button(engine, object, "offlinebtn", {off_right, 540}, Message("Play Offline"),
                        accent, "playOffline", handlers.playOffline, std::nullopt, "avatar_person");
    slides_in(offline);
    SceneObject& rules = button(engine, object, "howtoplaybtn", {360, 380}, {320, 86}, "button",
                                secondary, "HowToPlayClick", handlers.HowToPlayClick);
    text(engine, rules, "label", {360, 380}, {300, 80}, Message("How to play"), 32,
         label_ink(secondary));
    object.set_active(false);
    screens.MainScreen = object.ref();
    screens.aibtn = ai.ref();
    screens.offlinebtn = offline.ref();
}

// The player-count buttons' labels, for 2, 3 and 4 players.
constexpr const char* player_counts[] = {
    engine::translatable("2 Players"),
    engine::translatable("3 Players"),
    engine::translatable("4 Players"),
};

// The computer's levels, in level order.
constexpr const char* level_labels[] = {
    engine::translatable_in("computer level", "Easy"),
    engine::translatable_in("computer level", "Classic"),
    engine::translatable_in("computer level", "Hard"),
};

// Below the player counts, for a match against the computer: its level, Easy, Classic or Hard,
// the one chosen marked by an accent border as the language in force is. Hidden until the mode
// is chosen.
void build_level_row(engine::Engine& engine, SceneObject& screen_object,
                     const MenuHandlers& handlers, MenuScreens& screens) {
    constexpr float y = 250;
    constexpr Vec2 size{196, 92};
    SceneObject& row = element(engine, screen_object, "levelChoose", {360, y + 45}, {680, 200});
    text(engine, row, "caption", {360, y + 92}, {660, 50}, Message("Computer level"), 30, light_ink,
         false);
    for (int index = 0; index < 3; ++index) {
        const float x = 360 + static_cast<float>(index - 1) * 220;
        SceneObject& mark = image(engine, row, "levelmark" + std::to_string(index), {x, y},
                                  {size.x + 18, size.y + 18}, "button", accent);
        mark.set_active(false);
        screens.levelMarks.push_back(mark.ref());
        const auto choose = handlers.onSelectLevel;
        SceneObject& choice = button(
            engine, row, "level" + std::to_string(index), {x, y}, size, "button", secondary,
            "onSelectLevel", [choose, index] { choose(index); }, index);
        text(engine, choice, "label", {x, y}, {size.x - 20, size.y - 6},
             Message::in_context("computer level", level_labels[index]), 32, label_ink(secondary));
    }
    row.set_active(false);
    screens.levelChoose = row.ref();
}

void build_player_screen(engine::Engine& engine, SceneObject& canvas, const Message& game_name,
                         const MenuHandlers& handlers, MenuScreens& screens) {
    SceneObject& object =
        screen(engine, canvas, "playerChoose", Message("How many players?"), game_name);
    const auto count_button = [&](const char* name, int players, float start_x, float y,
                                  Color color) -> SceneObject& {
        const auto choose = handlers.onPlayerNo;
        SceneObject& choice = labelled_button(
            engine, object, name, {start_x, y}, Message(player_counts[players - 2]), color,
            "onPlayerNo", [choose, players] { choose(players); }, players);
        slides_in(choice);
        return choice;
    };
    screens.p2btn = count_button("p2btn", 2, off_left, 780, secondary).ref();
    screens.p3btn = count_button("p3btn", 3, off_right, 620, accent).ref();
    screens.p4btn = count_button("p4btn", 4, off_left, 460, secondary).ref();
    if (handlers.onSelectLevel) {
        build_level_row(engine, object, handlers, screens);
    }
    object.set_active(false);
    screens.playerChoose = object.ref();
}

// The colour buttons stand as the seats do on the Ludo board: yellow top left, blue top right,
// red bottom right, green bottom left.
void build_colour_screen(engine::Engine& engine, SceneObject& canvas, MenuGame game,
                         const MenuHandlers& handlers, MenuScreens& screens) {
    SceneObject& object = screen(engine, canvas, "colorChoose", Message(), Message());
    const Message prompt = game == MenuGame::ludo ? Message("Choose player 1 pick color")
                                                  : Message("Choose Player 1 puck color");
    screens.colorText =
        text(engine, object, "colorText", {360, 1010}, {680, 80}, prompt, 40, light_ink).ref();
    constexpr Vec2 places[4] = {{215, 770}, {505, 770}, {505, 450}, {215, 450}};
    const char* const names[4] = {"Yellow", "Blue", "Red", "Green"}; // the seats' tags
    const std::string piece = game == MenuGame::ludo ? "token_" : "piece_";
    for (int seat = 0; seat < 4; ++seat) {
        const Vec2 at = places[seat];
        const auto choose = handlers.onSelectColor;
        SceneObject& colour = button(
            engine, object, "colors" + std::to_string(seat), at, {250, 280}, "panel",
            seat_color(seat), "onSelectColor", [choose, seat] { choose(seat); }, seat);
        image(engine, colour, "piece", {at.x, at.y + 25}, {150, 150}, piece + std::to_string(seat));
        // On a light strip: no ink reads well enough on every seat colour.
        image(engine, colour, "strip", {at.x, at.y - 100}, {200, 58}, "button", engine::white);
        text(engine, colour, "label", {at.x, at.y - 102}, {190, 50}, seat_colour(names[seat]), 32,
             ink);
        screens.colors[static_cast<std::size_t>(seat)] = colour.ref();
    }
    object.set_active(false);
    screens.colorChoose = object.ref();
}

// The match screen: the top bar's round buttons. Sound and music open under the settings button.
void build_play_screen(engine::Engine& engine, SceneObject& canvas, const MenuHandlers& handlers,
                       MenuScreens& screens) {
    SceneObject& object = element(engine, canvas, "playScreen", {360, 640}, {720, 1280});
    // The top edge: the corners and the middle stay clear of the Ludo seats' round avatars and
    // rolled-value chips just below.
    constexpr Vec2 icon{menu_layout::top_bar_icon, menu_layout::top_bar_icon};
    constexpr float y = menu_layout::top_bar_y;
    // Named for assistive technology, since they show pictures only; the keyboard's focus waits
    // for the screen's own buttons rather than come here by itself.
    const auto icon_button = [&](const char* name, float x, const char* picture,
                                 const char* handler, const std::function<void()>& on_click,
                                 Message label) -> SceneObject& {
        SceneObject& made =
            button(engine, object, name, {x, y}, icon, picture, engine::white, handler, on_click);
        made.button()->label = std::move(label);
        made.button()->takes_focus = false;
        return made;
    };
    icon_button("back", 36, "icon_back", "OnBackClick", handlers.OnBackClick, spoken::back())
        .button()
        ->cancel = true;
    icon_button("rate", 296, "icon_rate", "OnRateButtonClick", handlers.OnRateButtonClick,
                spoken::rate());
    icon_button("share", 360, "icon_share", "OnShareClick", handlers.OnShareClick, spoken::share());
    icon_button("moregames", 424, "icon_more", "OnMoreGameClick", handlers.OnMoreGameClick,
                spoken::more_games());
    icon_button("setting", 684, "icon_settings", "OnClicksetting", handlers.OnClicksetting,
                spoken::settings());

    screens.soundsprite = {ui_sprite("icon_sound_on", icon), ui_sprite("icon_sound_off", icon)};
    screens.musicsprite = {ui_sprite("icon_music_on", icon), ui_sprite("icon_music_off", icon)};
    SceneObject& music = icon_button("musicbtn", 620, "icon_music_on", "OnClickmusic",
                                     handlers.OnClickmusic, spoken::music());
    SceneObject& sound = icon_button("soundbtn", 556, "icon_sound_on", "OnClickSound",
                                     handlers.OnClickSound, spoken::sound_effects());
    // The language choice opens and closes with the sound and music buttons: it is the sound
    // button's child, shown whenever that button is.
    SceneObject& language = button(engine, sound, "languagebtn", {492, y}, icon, "icon_language",
                                   engine::white, "OnClicklanguage", handlers.OnClicklanguage);
    language.button()->label = spoken::language();
    language.button()->takes_focus = false;
    music.set_active(false);
    sound.set_active(false);
    screens.playScreen = object.ref();
    screens.soundbtn = sound.ref();
    screens.musicbtn = music.ref();
}

// A confirmation over the whole screen: the card pops in, its two buttons stand beside it from the
// first frame so that they take a touch at once. Escape answers no.
SceneObject& build_confirmation(engine::Engine& engine, SceneObject& canvas, const char* name,
                                const Message& question, const Message& detail,
                                const char* yes_handler, const std::function<void()>& yes,
                                const char* no_handler, const std::function<void()>& no) {
    SceneObject& object = dialog_shade(engine, canvas, name);
    SceneObject& panel = image(engine, object, "panel", {360, 680}, {580, 400}, "panel", card);
    panel.add<popup_sc>().maxScale = popup_rest;
    text(engine, panel, "question", {360, 790}, {540, 70}, question, 44, ink);
    text(engine, panel, "detail", {360, 720}, {540, 50}, detail, 30, ink, false);
    SceneObject& yes_button =
        button(engine, object, "yes", {240, 590}, {220, 96}, "button", accent, yes_handler, yes);
    text(engine, yes_button, "label", {240, 590}, {200, 90}, Message("Yes"), 40, label_ink(accent));
    SceneObject& no_button =
        button(engine, object, "no", {480, 590}, {220, 96}, "button", secondary, no_handler, no);
    no_button.button()->cancel = true;
    text(engine, no_button, "label", {480, 590}, {200, 90}, Message("No"), 40,
         label_ink(secondary));
    return object;
}

// The rules as this app plays them, a few lines for each game.
constexpr const char* ludo_rules[] = {
    engine::translatable("Roll a 6 to bring a token out of its yard onto its start cell."),
    engine::translatable("A 6 rolls again; a third 6 in a row loses all three rolls."),
    engine::translatable(
        "Land on a rival token to send it back to its yard; no token is taken on a star."),
    engine::translatable("A capture, or a token reaching home, earns another roll."),
    engine::translatable(
        "After one lap a token turns up its home column; the home cell takes the exact count."),
    engine::translatable("The first to bring all four tokens home wins."),
    engine::translatable("Every seat, person or computer, rolls the same dice."),
};
constexpr const char* snakes_rules[] = {
    engine::translatable("Roll and move your piece that many squares."),
    engine::translatable(
        "Stop at the foot of a ladder to climb it; on a snake's head you slide down to its tail."),
    engine::translatable(
        "Square 100 takes the exact roll: with more, the piece stays and the turn passes."),
    engine::translatable(
        "The first to reach 100 wins; among people the others race on for the places."),
};

// One paragraph, a blank line, the next: not a text of its own, so it is not marked for
// translation and shows as it is.
constexpr std::string_view paragraph_break = "{0}\n\n{1}";

// The rules card over the whole screen: a dialog, closed by its button or Escape.
SceneObject& build_rules_card(engine::Engine& engine, SceneObject& canvas, MenuGame game,
                              const MenuHandlers& handlers) {
    SceneObject& object = dialog_shade(engine, canvas, "howtoplay");
    SceneObject& panel =
        image(engine, object, "panel", {360, 660}, {640, 900}, "panel", engine::white);
    const bool ludo = game == MenuGame::ludo;
    text(engine, panel, "title", {360, 1030}, {580, 70},
         ludo ? Message("How to play Ludo") : Message("How to play Snakes & Ladders"),
         ludo ? 42 : 31, ink);
    const std::span<const char* const> lines = ludo ? std::span<const char* const>(ludo_rules)
                                                    : std::span<const char* const>(snakes_rules);
    // The rules as paragraphs of one text, a blank line between each and the next, so that every
    // rule stands as far from the next as any other however many lines it wraps to. Ludo's seven
    // rules, a little smaller, fill the card between the title and the button; the four of Snakes
    // and Ladders stand a little higher, nearer the title. Each rule is translated on its own.
    Message paragraphs(lines.front());
    for (const char* const line : lines.subspan(1)) {
        paragraphs = Message(paragraph_break, {paragraphs, Message(line)});
    }
    SceneObject& rules = text(engine, panel, "rules", {360, ludo ? 682.0F : 740.0F}, {520, 620},
                              std::move(paragraphs), ludo ? 24 : 26, ink, false);
    rules.ui_text()->align = engine::TextAlign::start;
    SceneObject& close = button(engine, object, "close", {360, 320}, {260, 96}, "button", secondary,
                                "HowToPlayClose", handlers.HowToPlayClose);
    close.button()->cancel = true;
    text(engine, close, "label", {360, 320}, {240, 90}, Message("Got it"), 38,
         label_ink(secondary));
    return object;
}

// The language choice over the whole screen: a dialog with one button for each of the app's
// languages, named as its speakers name it, the one in force marked by an accent border. The card
// pops in; its buttons stand on it from the first frame, so that they take a touch at once. Closed
// by its close button or Escape.
SceneObject& build_language_choice(engine::Engine& engine, SceneObject& canvas,
                                   const MenuHandlers& handlers, MenuScreens& screens) {
    SceneObject& object = dialog_shade(engine, canvas, "languages");
    SceneObject& panel =
        image(engine, object, "panel", {360, 680}, {600, 980}, "panel", engine::white);
    panel.add<popup_sc>().maxScale = popup_rest;
    text(engine, panel, "title", {360, 1105}, {540, 70}, Message("Language"), 44, ink);
    constexpr Vec2 size{440, 84};
    const AppLanguage& in_force = current_language();
    float y = 1005;
    for (const AppLanguage& language : app_languages) {
        const auto index = static_cast<int>(language_index(language));
        SceneObject& mark = image(engine, object, "current" + std::to_string(index), {360, y},
                                  {size.x + 18, size.y + 18}, "button", accent);
        mark.set_active(&language == &in_force);
        screens.languageMarks.push_back(mark.ref());
        const auto choose = handlers.onSelectLanguage;
        SceneObject& choice = button(
            engine, object, "language" + std::to_string(index), {360, y}, size, "button", secondary,
            "onSelectLanguage", [choose, index] { choose(index); }, index);
        text(engine, choice, "label", {360, y}, {size.x - 40, size.y - 6},
             Message::verbatim(language.native_name), 34, label_ink(secondary), false);
        y -= 100;
    }
    SceneObject& close = button(engine, object, "close", {360, 282}, {260, 90}, "button", accent,
                                "LanguageClose", handlers.LanguageClose);
    close.button()->cancel = true;
    text(engine, close, "label", {360, 282}, {240, 84}, Message("Close"), 36, label_ink(accent));
    return object;
}

// The social-login page the code only hides; its guest button leads to the mode screen.
SceneObject& build_login_page(engine::Engine& engine, SceneObject& canvas,
                              const MenuHandlers& handlers) {
    SceneObject& object = screen(engine, canvas, "fbpage", Message("Welcome"), Message());
    SceneObject& guest = button(engine, object, "guest", {360, 600}, wide_button, "button", accent,
                                "Guest", handlers.Guest);
    text(engine, guest, "label", {360, 600}, {400, 110}, Message("Play as Guest"), 38,
         label_ink(accent));
    object.set_active(false);
    return object;
}

} // namespace

MenuAudio build_menu_audio(engine::Engine& engine, SceneObject& controller) {
    constexpr const char* effects[] = {"click", "dice_roll", "step", "ladder", "snake"};
    MenuAudio audio;
    for (int slot = 0; slot < 5; ++slot) {
        const char* clip = effects[slot];
        audio.impact.push_back(
            engine::clip_asset(clip, static_cast<float>(assets::clip_length(clip)), slot));
    }
    SceneObject& effect = engine.create_object("audioSource", &controller);
    effect.add_audio_source();
    SceneObject& music = engine.create_object("bgmusic", &controller);
    engine::AudioSource& source = music.add_audio_source();
    constexpr int music_id = 5; // after the effect slots
    source.clip = engine::clip_asset("music", static_cast<float>(assets::clip_length("music")),
                                     music_id, true);
    source.volume = 0.6F;
    audio.audioSource = effect.ref();
    audio.bgmusic = music.ref();
    return audio;
}

SceneObject& build_canvas(engine::Engine& engine) {
    SceneObject& canvas = engine.create_object("Canvas");
    const auto width = static_cast<float>(engine.screen_width());
    const auto height = static_cast<float>(engine.screen_height());
    canvas.set_position({width / 2, height / 2, 0});
    canvas.add_ui_rect({width, height});
    return canvas;
}

MenuScreens build_menu_screens(engine::Engine& engine, SceneObject& canvas, MenuGame game,
                               const MenuHandlers& handlers) {
    MenuScreens screens;
    const Message game_name =
        game == MenuGame::ludo ? Message("Ludo") : Message("Snakes & Ladders");
    // Drawn in this order: the match screen lowest, then the menus, then the confirmations.
    build_play_screen(engine, canvas, handlers, screens);
    screens.selectgame = build_selectgame(engine, canvas, game, handlers).ref();
    build_mode_screen(engine, canvas, game_name, handlers, screens);
    build_player_screen(engine, canvas, game_name, handlers, screens);
    build_colour_screen(engine, canvas, game, handlers, screens);
    screens.fbpage = build_login_page(engine, canvas, handlers).ref();
    screens.quitpanel = build_confirmation(engine, canvas, "quitpanel", Message("Leave the game?"),
                                           Message("The match will be lost."), "GameleftYes",
                                           handlers.GameleftYes, "GameleftNo", handlers.GameleftNo)
                            .ref();
    screens.exit_popup = build_confirmation(engine, canvas, "exit_popup", Message("Exit Varnolet?"),
                                            Message("Do you want to close the app?"), "Exit_yes",
                                            handlers.Exit_yes, "Exit_no", handlers.Exit_no)
                             .ref();
    screens.howtoplay = build_rules_card(engine, canvas, game, handlers).ref();
    screens.languages = build_language_choice(engine, canvas, handlers, screens).ref();
    return screens;
}

namespace {

// Grows the card of `panel` at the bottom until its edge stands a little below `bottom` (where
// what it holds ends), keeping everything it holds where it is: the touch areas do not move.
void hold_below_the_card(SceneObject& panel, float bottom) {
    constexpr float room = 24;
    engine::UiRect* rect = panel.ui_rect();
    engine::UiImage* image = panel.ui_image();
    Vec2 low;
    Vec2 high;
    if (rect == nullptr || image == nullptr || image->sprite == nullptr ||
        !engine::ui_bounds(panel, low, high)) {
        return;
    }
    const float card_bottom = low.y + assets::panel_bottom_margin(high.x - low.x, high.y - low.y);
    // Whole pixels, so that the held objects come back to exactly where they were.
    const float grow = std::round(card_bottom - (bottom - room));
    if (grow <= 0) {
        return;
    }
    std::vector<std::pair<SceneObject*, engine::Vec3>> held;
    for (SceneObject* child : panel.children()) {
        held.emplace_back(child, child->position());
    }
    const engine::Vec3 at = panel.position();
    panel.set_position({at.x, at.y - grow / 2, at.z});
    rect->size.y += grow;
    image->sprite = engine::sprite_asset(image->sprite->name, rect->size);
    for (const auto& [child, position] : held) {
        child->set_position(position);
    }
}

} // namespace

engine::ObjectRef build_win_dialog(engine::Engine& engine, SceneObject& canvas,
                                   SceneObject& winpanel, const MenuHandlers& handlers) {
    SceneObject& shade = dialog_shade(engine, canvas, "win_shade");
    winpanel.set_parent(&shade);
    Vec2 low;
    Vec2 high;
    if (!engine::ui_bounds(winpanel, low, high)) {
        return shade.ref();
    }
    const float middle = (low.x + high.x) / 2;
    const float y = low.y + 82;
    constexpr Vec2 size{250, 96};
    SceneObject& again = button(engine, winpanel, "again", {middle - 135, y}, size, "button",
                                accent, "PlayAgainClick", handlers.PlayAgainClick);
    text(engine, again, "label", {middle - 135, y}, {230, 90}, Message("Play again"), 34,
         label_ink(accent));
    SceneObject& home = button(engine, winpanel, "home", {middle + 135, y}, size, "button",
                               secondary, "HomeClick", handlers.HomeClick);
    home.button()->cancel = true;
    text(engine, home, "label", {middle + 135, y}, {230, 90}, Message("Home"), 34,
         label_ink(secondary));
    hold_below_the_card(winpanel, y - size.y / 2);
    return shade.ref();
}

engine::ObjectRef build_toast(engine::Engine& engine, SceneObject& canvas) {
    Vec2 low;
    Vec2 high;
    if (!engine::ui_bounds(canvas, low, high)) {
        low = {0, 0};
        high = {720, 1280};
    }
    // Over the middle of either board, where the player is looking; the platform's notices stand
    // in the same place and look the same.
    const engine::NoticeLook& look = engine::notice_look;
    const Vec2 centre{(low.x + high.x) / 2, (low.y + high.y) / 2 + look.above_middle};
    // No touch target: the notice lets touches through to what lies beneath.
    SceneObject& object = element(engine, canvas, "toast", centre, look.text_area);
    SceneObject& label = text(engine, object, "text", centre, look.text_area, Message(),
                              look.font_size, look.ink, look.bold);
    label.ui_text()->plate = {std::string(look.sprite), look.backing, look.margin};
    Toast& notice = object.add<Toast>();
    notice.label = label.ref();
    object.set_active(false);
    return object.ref();
}

void build_background(engine::Engine& engine) {
    SceneObject& background = engine.create_object("BG");
    if (const SceneObject* camera = engine::main_camera(engine)) {
        const engine::Vec3 at = camera->position();
        background.set_position({at.x, at.y, 0});
    }
    engine::SpriteRenderer& look = background.add_sprite_renderer();
    look.sprite = engine::sprite_asset("background", {9, 16});
    look.sorting_order = -100; // beneath the board and everything on it
    look.backdrop = true;      // and around the screen where a window of another shape shows it
    background.add<fitToScreen>();
}

void build_ads(engine::Engine& engine) {
    engine.create_object("Loadads").add<Loadads>();
}

MenuHandlers menu_handlers(MenuController& ui) {
    const engine::Ref<MenuController> ref(&ui);
    const auto call = [ref](void (MenuController::*handler)()) {
        return [ref, handler] {
            if (MenuController* controller = ref.get()) {
                (controller->*handler)();
            }
        };
    };
    const auto call_with = [ref](void (MenuController::*handler)(int)) {
        return [ref, handler](int argument) {
            if (MenuController* controller = ref.get()) {
                (controller->*handler)(argument);
            }
        };
    };
    MenuHandlers handlers;
    handlers.PlayClick = call(&MenuController::PlayClick);
    handlers.LudoClick = call(&MenuController::LudoClick);
    handlers.Snakeclick = call(&MenuController::Snakeclick);
    handlers.Guest = call(&MenuController::Guest);
    handlers.OnClicksetting = call(&MenuController::OnClicksetting);
    handlers.OnClickSound = call(&MenuController::OnClickSound);
    handlers.OnClickmusic = call(&MenuController::OnClickmusic);
    handlers.playWithAI = call(&MenuController::playWithAI);
    handlers.playOffline = call(&MenuController::playOffline);
    handlers.OnBackClick = call(&MenuController::OnBackClick);
    handlers.GameleftYes = call(&MenuController::GameleftYes);
    handlers.GameleftNo = call(&MenuController::GameleftNo);
    handlers.Exit_yes = call(&MenuController::Exit_yes);
    handlers.Exit_no = call(&MenuController::Exit_no);
    handlers.OnRateButtonClick = call(&MenuController::OnRateButtonClick);
    handlers.OnMoreGameClick = call(&MenuController::OnMoreGameClick);
    handlers.OnShareClick = call(&MenuController::OnShareClick);
    handlers.PlayAgainClick = call(&MenuController::PlayAgainClick);
    handlers.HomeClick = call(&MenuController::HomeClick);
    handlers.HowToPlayClick = call(&MenuController::HowToPlayClick);
    handlers.HowToPlayClose = call(&MenuController::HowToPlayClose);
    handlers.OnClicklanguage = call(&MenuController::OnClicklanguage);
    handlers.LanguageClose = call(&MenuController::LanguageClose);
    handlers.onSelectLanguage = call_with(&MenuController::onSelectLanguage);
    handlers.onPlayerNo = call_with(&MenuController::onPlayerNo);
    handlers.onSelectColor = call_with(&MenuController::onSelectColor);
    return handlers;
}

void assign_menu_audio(MenuController& ui, const MenuAudio& audio) {
    ui.impact = audio.impact;
    ui.audioSource = audio.audioSource;
    ui.bgmusic = audio.bgmusic;
}

void assign_menu_screens(MenuController& ui, const MenuScreens& screens) {
    ui.selectgame = screens.selectgame;
    ui.MainScreen = screens.MainScreen;
    ui.playerChoose = screens.playerChoose;
    ui.colorChoose = screens.colorChoose;
    ui.playScreen = screens.playScreen;
    ui.quitpanel = screens.quitpanel;
    ui.exit_popup = screens.exit_popup;
    ui.fbpage = screens.fbpage;
    ui.soundbtn = screens.soundbtn;
    ui.musicbtn = screens.musicbtn;
    ui.p2btn = screens.p2btn;
    ui.p3btn = screens.p3btn;
    ui.p4btn = screens.p4btn;
    ui.aibtn = screens.aibtn;
    ui.offlinebtn = screens.offlinebtn;
    ui.colorText = screens.colorText;
    ui.howtoplay = screens.howtoplay;
    ui.languages = screens.languages;
    ui.languageMarks = screens.languageMarks;
    ui.colors.assign(screens.colors.begin(), screens.colors.end());
    ui.soundsprite = screens.soundsprite;
    ui.musicsprite = screens.musicsprite;
}

} // namespace varnolet
