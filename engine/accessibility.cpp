// The controls input reaches, the keyboard focus among them, and the sentences said.
#include "engine/accessibility.h"

#include "engine/components.h"
#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/ui_lookup.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

namespace engine {
namespace {

// Sentences kept for readers that fall behind: a few turns' worth.
constexpr std::size_t kept_sentences = 256;
// Centres this close in height stand in one row of the reading order.
constexpr float same_row = 8;

bool reachable(const SceneObject& object) {
    return object.active_in_hierarchy() && !object.destroyed();
}

void collect(SceneObject& object, std::vector<SceneObject*>& out) {
    if (!reachable(object)) {
        return;
    }
    out.push_back(&object);
    for (SceneObject* child : object.children()) {
        collect(*child, out);
    }
}

bool within(const SceneObject* object, const SceneObject* ancestor) {
    for (; object != nullptr; object = object->parent()) {
        if (object == ancestor) {
            return true;
        }
    }
    return false;
}

bool touch_target(const SceneObject& object) {
    const UiImage* image = object.ui_image();
    return (image != nullptr && image->raycast_target) || object.button() != nullptr;
}

bool inside(Vec2 point, Vec2 min_corner, Vec2 max_corner) {
    return point.x >= min_corner.x && point.x <= max_corner.x && point.y >= min_corner.y &&
           point.y <= max_corner.y;
}

// The words drawn on a button: the texts beneath it, in hierarchy order.
void drawn_words(const SceneObject& object, std::string& words) {
    for (const SceneObject* child : object.children()) {
        if (!reachable(*child)) {
            continue;
        }
        if (const UiText* text = child->ui_text(); text != nullptr && !text->text.empty()) {
            if (!words.empty()) {
                words += ' ';
            }
            words += text->text;
        }
        drawn_words(*child, words);
    }
}

std::string control_id(const SceneObject& object) {
    return "ui" + std::to_string(object.identity());
}

// Top to bottom (y is up), and left to right within a row.
void sort_reading_order(std::vector<Control>& controls) {
    std::stable_sort(controls.begin(), controls.end(), [](const Control& a, const Control& b) {
        return a.centre().y > b.centre().y;
    });
    std::size_t row = 0;
    while (row < controls.size()) {
        std::size_t end = row + 1;
        while (end < controls.size() &&
               controls[row].centre().y - controls[end].centre().y <= same_row) {
            ++end;
        }
        std::stable_sort(
            controls.begin() + static_cast<std::ptrdiff_t>(row),
            controls.begin() + static_cast<std::ptrdiff_t>(end),
            [](const Control& a, const Control& b) { return a.centre().x < b.centre().x; });
        row = end;
    }
}

const Control* find(const std::vector<Control>& controls, std::string_view id) {
    if (id.empty()) {
        return nullptr;
    }
    const auto found = std::find_if(controls.begin(), controls.end(),
                                    [id](const Control& control) { return control.id == id; });
    return found != controls.end() ? &*found : nullptr;
}

// Where the focus goes by itself: a dialog's cancel button first, then the first control that
// takes it; none when no control does.
std::string first_to_focus(const std::vector<Control>& controls, bool dialog) {
    if (dialog) {
        for (const Control& control : controls) {
            if (control.cancel) {
                return control.id;
            }
        }
    }
    for (const Control& control : controls) {
        if (control.takes_focus) {
            return control.id;
        }
    }
    return {};
}

bool is_press_key(std::string_view key) {
    return key == "return" || key == "space";
}

} // namespace

bool is_focus_key(std::string_view key) {
    constexpr std::array<std::string_view, 6> keys{"tab", "backtab", "left", "right", "up", "down"};
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

std::vector<Control> Accessibility::controls(const Engine& engine) const {
    std::vector<SceneObject*> objects;
    for (SceneObject* root : engine.roots()) {
        collect(*root, objects);
    }
    const SceneObject* dialog = open_dialog(engine);
    const Vec2 screen_max{static_cast<float>(engine.screen_width()),
                          static_cast<float>(engine.screen_height())};
    std::vector<Control> found;
    // Topmost first, so that what lies above a button is known when the button is reached.
    std::vector<const SceneObject*> above;
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        const SceneObject& object = **it;
        if ((dialog != nullptr && !within(&object, dialog)) || !touch_target(object)) {
            continue;
        }
        Vec2 min_corner;
        Vec2 max_corner;
        const Button* button = object.button();
        if (button != nullptr && button->interactable && button->on_click &&
            ui_bounds(object, min_corner, max_corner)) {
            const Vec2 centre{(min_corner.x + max_corner.x) / 2, (min_corner.y + max_corner.y) / 2};
            // A touch at the centre must reach this button: on the screen, and under nothing
            // that takes touches but its own pictures.
            const bool covered =
                std::any_of(above.begin(), above.end(), [&](const SceneObject* over) {
                    Vec2 low;
                    Vec2 high;
                    return (!within(over, &object) || over->button() != nullptr) &&
                           ui_bounds(*over, low, high) && inside(centre, low, high);
                });
            if (!covered && inside(centre, {0, 0}, screen_max)) {
                Control control;
                control.id = control_id(object);
                if (button->label.empty()) {
                    drawn_words(object, control.name);
                } else {
                    control.name = button->label.shown();
                }
                control.min_corner = min_corner;
                control.max_corner = max_corner;
                control.takes_focus = button->takes_focus;
                control.cancel = button->cancel;
                control.object = object.ref();
                found.push_back(std::move(control));
            }
        }
        above.push_back(&object);
    }
    sort_reading_order(found);
    if (source_) {
        const std::size_t ui_count = found.size();
        source_(engine, found);
        if (dialog != nullptr) {
            // The game's own controls lie outside any dialog: input does not reach them.
            found.resize(std::min(found.size(), ui_count));
        }
    }
    return found;
}

std::optional<Control> Accessibility::focused_control(const Engine& engine) const {
    if (!in_use_ || focused_.empty()) {
        return std::nullopt;
    }
    const std::vector<Control> list = controls(engine);
    if (const Control* control = find(list, focused_)) {
        return *control;
    }
    return std::nullopt;
}

void Accessibility::focus(std::string_view id) {
    in_use_ = true;
    came_by_itself_ = false;
    focused_ = id;
}

void Accessibility::press(std::string_view id) {
    presses_.emplace_back(id);
}

void Accessibility::say(std::string sentence) {
    if (sentence.empty()) {
        return;
    }
    said_.push_back(std::move(sentence));
    ++said_count_;
    if (said_.size() > kept_sentences) {
        said_.pop_front();
    }
}

std::vector<std::string> Accessibility::said_since(std::uint64_t& count) const {
    const std::uint64_t first_kept = said_count_ - said_.size();
    const std::uint64_t from = std::max(count, first_kept);
    std::vector<std::string> sentences;
    for (std::uint64_t i = from; i < said_count_; ++i) {
        sentences.push_back(said_[static_cast<std::size_t>(i - first_kept)]);
    }
    count = said_count_;
    return sentences;
}

void Accessibility::begin_frame(const Engine& engine, std::vector<std::string>& keys,
                                Touch& touch) {
    if (touch.began) {
        // A pointer took over: the ring goes until a focus key brings it back.
        in_use_ = false;
        focused_.clear();
        before_dialog_.clear();
        in_dialog_ = false;
    }
    const bool focus_keys = std::any_of(keys.begin(), keys.end(), [this](const std::string& key) {
        return is_focus_key(key) || (in_use_ && !focused_.empty() && is_press_key(key));
    });
    if (!focus_keys && presses_.empty()) {
        return;
    }
    const std::vector<Control> list = controls(engine);
    std::vector<std::string> kept;
    for (const std::string& id : presses_) {
        if (const Control* control = find(list, id)) {
            activate(*control, kept, touch);
        }
    }
    presses_.clear();
    for (std::string& key : keys) {
        if (is_focus_key(key)) {
            in_use_ = true;
            came_by_itself_ = false;
            move_focus(list, key);
            continue;
        }
        if (in_use_ && is_press_key(key)) {
            if (const Control* control = find(list, focused_)) {
                activate(*control, kept, touch);
                continue;
            }
        }
        kept.push_back(std::move(key));
    }
    keys = std::move(kept);
}

void Accessibility::end_frame(Engine& engine) {
    if (narration_) {
        narration_(engine);
    }
    if (in_use_) {
        settle(controls(engine), open_dialog(engine) != nullptr);
    }
}

void Accessibility::settle(const std::vector<Control>& controls, bool dialog) {
    if (dialog && !in_dialog_) {
        in_dialog_ = true;
        before_dialog_ = focused_;
        focused_ = first_to_focus(controls, true);
        came_by_itself_ = false;
        return;
    }
    if (!dialog && in_dialog_) {
        in_dialog_ = false;
        came_by_itself_ = find(controls, before_dialog_) == nullptr;
        focused_ = came_by_itself_ ? first_to_focus(controls, false) : before_dialog_;
        before_dialog_.clear();
        return;
    }
    // A focus that came by itself follows the screen's first control as its buttons arrive
    // (they may slide in); one that a person moved stays until its control goes.
    if (find(controls, focused_) == nullptr || came_by_itself_) {
        focused_ = first_to_focus(controls, dialog);
        came_by_itself_ = true;
    }
}

void Accessibility::move_focus(const std::vector<Control>& controls, std::string_view key) {
    if (controls.empty()) {
        return;
    }
    const auto current = std::find_if(controls.begin(), controls.end(),
                                      [this](const Control& c) { return c.id == focused_; });
    const bool forward = key == "tab" || key == "right" || key == "down";
    if (current == controls.end()) {
        // From nowhere, forward goes to the screen's first own control rather than the top bar.
        const std::string first = first_to_focus(controls, false);
        focused_ = !forward ? controls.back().id : first.empty() ? controls.front().id : first;
        return;
    }
    if (key == "tab" || key == "backtab") {
        const auto index = static_cast<std::size_t>(current - controls.begin());
        const std::size_t next = forward ? (index + 1) % controls.size()
                                         : (index + controls.size() - 1) % controls.size();
        focused_ = controls[next].id;
        return;
    }
    // An arrow goes to the nearest control that way, reckoning a step aside as twice a step
    // ahead, so that it keeps to a row or a column; with none that way the focus stays.
    Vec2 direction{0, 0};
    if (key == "left" || key == "right") {
        direction.x = forward ? 1 : -1;
    } else {
        direction.y = forward ? -1 : 1; // y is up on the logical screen
    }
    const Vec2 from = current->centre();
    float best = std::numeric_limits<float>::max();
    for (const Control& control : controls) {
        const Vec2 to = control.centre();
        const float along = (to.x - from.x) * direction.x + (to.y - from.y) * direction.y;
        const float aside = std::abs((to.x - from.x) * direction.y - (to.y - from.y) * direction.x);
        if (along < 1) {
            continue;
        }
        const float score = along + 2 * aside;
        if (score < best) {
            best = score;
            focused_ = control.id;
        }
    }
}

void Accessibility::activate(const Control& control, std::vector<std::string>& keys, Touch& touch) {
    if (!control.key.empty()) {
        keys.push_back(control.key);
    } else if (!touch.began) {
        touch = Touch{true, control.centre()};
    }
}

} // namespace engine
