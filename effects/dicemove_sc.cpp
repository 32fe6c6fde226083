// The spin draws rotations from the engine's rotation stream, so it never shifts the integer
// draws that decide the games; only the face draw takes an integer.
#include "effects/dicemove_sc.h"

#include "engine/engine.h"
#include "engine/random.h"
#include "engine/scene_object.h"

#include <array>
#include <cstdio>

namespace varnolet {
namespace {

// Euler x and y of each face value 1..6 (z is 0).
constexpr std::array<engine::Vec3, 6> face_angles{{
    {0, 0, 0},
    {90, 90, 0},
    {0, 270, 0},
    {180, 0, 0},
    {90, 0, 0},
    {270, 0, 0},
}};

} // namespace

void dicemove_sc::update() {
    if (rotate) {
        game_object().set_euler_angles(engine().random().rotation());
    }
    dicerotate();
}

void dicemove_sc::dicerotate() {
    if (!engine().touch_began()) {
        return;
    }
    rotate = true;
    newangle();
    start_sequence(dicestop());
}

void dicemove_sc::newangle() {
    const int r = engine().random().range(1, 7);
    if (r < 1 || r > 6) {
        return;
    }
    count = r;
    diceangle = face_angles[static_cast<std::size_t>(r - 1)];
}

engine::Sequence dicemove_sc::dicestop() {
    co_await engine::wait(1);
    rotate = false;
    game_object().set_euler_angles(diceangle);
    const engine::Vec3 euler = game_object().euler_angles();
    char line[96];
    std::snprintf(line, sizeof line, "(%.1f, %.1f, %.1f)", static_cast<double>(euler.x),
                  static_cast<double>(euler.y), static_cast<double>(euler.z));
    engine().log(line);
}

} // namespace varnolet
