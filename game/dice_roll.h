// The match dice of both games while a roll is under way, as the scene shows it: from the roll
// on it turns to a random rotation in every frame, then settles on the rolled face and holds it
// until the roll's value is taken. The value itself comes from the game's match (ludo/match.h,
// snakes/match.h); this is only its look.
#pragma once

#include "engine/engine.h"
#include "engine/math.h"
#include "engine/random.h"
#include "engine/scene_object.h"
#include "game/dice_faces.h"

namespace varnolet {

// How long the settled face shows before the roll's value is taken, in seconds of scaled time.
inline constexpr double settled_face_seconds = 0.7;

class DiceRoll {
public:
    // The roll begins: the dice spins until it settles on `face`.
    void start(int face) {
        spinning_ = true;
        face_angles_ = dice_face_angles(face);
    }
    // One frame of the spin: a rotation from the engine's stream of rotations, which decides
    // nothing, so however many frames a dice spins the game plays the same.
    void spin(engine::Engine& engine, engine::SceneObject* dice) const {
        if (spinning_ && dice != nullptr) {
            dice->set_euler_angles(engine.random().rotation());
        }
    }
    // The spin ends on the rolled face.
    void settle(engine::SceneObject* dice) {
        spinning_ = false;
        if (dice != nullptr) {
            dice->set_euler_angles(face_angles_);
        }
    }

    bool spinning() const { return spinning_; }
    engine::Vec3 face_angles() const { return face_angles_; }

private:
    bool spinning_ = false;
    engine::Vec3 face_angles_;
};

} // namespace varnolet
