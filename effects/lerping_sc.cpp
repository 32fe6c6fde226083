// The slide counts frames (a fixed step each), so it runs on while the time scale is 0.
#include "effects/lerping_sc.h"

#include "engine/engine.h"
#include "engine/scene_object.h"

namespace varnolet {

void lerping_sc::start() {
    const engine::Vec3 position = game_object().position();
    InitialPosition.x = position.x;
    InitialPosition.y = position.y;
}

void lerping_sc::update() {
    engine::SceneObject& object = game_object();
    const engine::Vec3 position = object.position();
    // Half the width in whole pixels: 1081 pixels aim at 540.
    const int middle = engine().screen_width() / 2;
    const engine::Vec3 target{static_cast<float>(middle), position.y, 0};
    object.set_position(engine::move_towards(position, target, speed));
}

} // namespace varnolet
