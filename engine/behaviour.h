// Behaviours: the game's code attached to scene objects, called by the frame loop.
#pragma once

#include "engine/scene_object.h"
#include "engine/sequence.h"

#include <memory>
#include <type_traits>

namespace engine {

class Behaviour {
public:
    Behaviour() = default;
    virtual ~Behaviour() = default;

    // Called once, when the object is loaded or first becomes active (whichever is later).
    virtual void awake() {}
    // Called once, before the first frame in which the object is active and this is enabled.
    virtual void start() {}
    // Called every frame while the object is active and this is enabled.
    virtual void update() {}

    bool enabled = true;

    SceneObject& game_object() const { return *object_; }
    Engine& engine() const;
    bool started() const { return started_; }

    // Runs the sequence up to its first wait now; it resumes in later frames until it ends,
    // unless this behaviour's object is destroyed or the scene unloads first.
    void start_sequence(Sequence sequence);

    // A copy for a copied template object; fields are copied as they are.
    virtual std::unique_ptr<Behaviour> clone() const = 0;

    // Identifies the concrete class cheaply, so that looking a behaviour up by its own class
    // needs neither a dynamic_cast nor a virtual call.
    const void* type_key() const { return type_key_; }

protected:
    explicit Behaviour(const void* type_key) : type_key_(type_key) {}
    Behaviour(const Behaviour&) = default;
    Behaviour& operator=(const Behaviour&) = default;

private:
    friend class Engine;
    friend class Scene;
    friend class SceneObject;
    const void* type_key_ = nullptr;
    SceneObject* object_ = nullptr;
    bool awoken_ = false;
    bool started_ = false;
};

// Base for concrete behaviours: gives them clone() through their copy constructor. `Base` is
// Behaviour, or a base that several behaviours share, which takes the key in a protected
// constructor and hands it on to Behaviour's.
template <class Derived, class Base = Behaviour> class BehaviourOf : public Base {
    static_assert(std::is_base_of_v<Behaviour, Base>);

public:
    BehaviourOf() : Base(class_key()) {}
    std::unique_ptr<Behaviour> clone() const override {
        auto copy = std::make_unique<Derived>(static_cast<const Derived&>(*this));
        return copy;
    }
    static const void* class_key() {
        static const char key = 0;
        return &key;
    }
};

inline Engine& Behaviour::engine() const {
    return object_->engine();
}

template <class T, class... Args> T& SceneObject::add(Args&&... args) {
    auto behaviour = std::make_unique<T>(std::forward<Args>(args)...);
    T& result = *behaviour;
    attach(std::move(behaviour));
    return result;
}

template <class T> T* SceneObject::get() const {
    if constexpr (std::is_base_of_v<BehaviourOf<T>, T>) {
        // The common case: asked for a behaviour class by its own name (its key is its own,
        // not one inherited from a base behaviour).
        for (const auto& behaviour : behaviours_) {
            if (behaviour->type_key() == T::class_key()) {
                return static_cast<T*>(behaviour.get());
            }
        }
    }
    for (const auto& behaviour : behaviours_) {
        if (auto* typed = dynamic_cast<T*>(behaviour.get())) {
            return typed;
        }
    }
    return nullptr;
}

template <class T>
Ref<T>::Ref(T* behaviour)
    : object_(behaviour != nullptr ? ObjectRef(&behaviour->game_object()) : ObjectRef()),
      behaviour_(behaviour) {}

} // namespace engine
