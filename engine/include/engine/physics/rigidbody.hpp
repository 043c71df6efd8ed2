#pragma once

#include <memory>

#include "engine/scene/component.hpp"
#include "engine/scene/field_codec.hpp"
#include "engine/base/math.hpp"

namespace eng {

class PhysicsWorld;
class TypeRegistry;
void registerPhysicsComponents(TypeRegistry& types);
namespace physics_detail {
class BodyEntry;
}

enum class ForceMode {
    Force,          // newtons, over the next physics step
    Acceleration,   // metres per second squared, over the next physics step, whatever the mass
    Impulse,        // newton seconds, at once
    VelocityChange, // metres per second, at once, whatever the mass
};

// How drawing places the body between physics steps; the simulation ignores it.
enum class RigidbodyInterpolation { None, Interpolate, Extrapolate };

template <> struct FieldCodec<RigidbodyInterpolation> {
    static void read(const nlohmann::json& j, RigidbodyInterpolation& v, ReadContext&); // a name or 0..2
    static nlohmann::json write(RigidbodyInterpolation v);
};

// The five settings game code swaps between set-ups of one vehicle.
struct BodySettings {
    float mass = 1.f;
    float drag = 0.f;
    float angularDrag = 0.05f;
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;
    bool freezeRotation = false;
};

// Puts its object under the physics simulation. The body is made of every collider on its
// object and on the children that have no body of their own. Each setter takes effect at once.
class Rigidbody : public Component {
public:
    float mass() const { return mass_; } // kilograms
    void setMass(float kilograms);
    float drag() const { return drag_; } // linear damping per second: v *= 1 / (1 + drag * dt)
    void setDrag(float perSecond);
    float angularDrag() const { return angularDrag_; } // the same for spin
    void setAngularDrag(float perSecond);
    RigidbodyInterpolation interpolation() const { return interpolation_; }
    void setInterpolation(RigidbodyInterpolation mode);
    bool freezeRotation() const { return freezeRotation_; } // true: physics never turns the body
    void setFreezeRotation(bool freeze);
    bool isKinematic() const { return isKinematic_; } // true: moved by code only, pushes others
    void setKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);

    BodySettings settings() const;
    void setSettings(const BodySettings& settings);

    Vec3 velocity() const; // metres per second
    void setVelocity(Vec3 metresPerSecond);
    Vec3 angularVelocity() const; // radians per second, world axes
    void setAngularVelocity(Vec3 radiansPerSecond);

    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    // Places the body at the next physics step; a kinematic body gets there with the velocity
    // that takes, so it pushes what is in the way.
    void movePosition(Vec3 position);
    void moveRotation(Quat rotation);

    void sleep();
    void wakeUp();
    bool isSleeping() const;

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class PhysicsWorld;
    friend void registerPhysicsComponents(TypeRegistry& types);
    void settingsChanged();
    void joinWorld(PhysicsWorld& world);
    void leaveWorld();

    float mass_ = 1.f;
    float drag_ = 0.f;
    float angularDrag_ = 0.05f;
    RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
    bool freezeRotation_ = false;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    // Kept while the body is outside a world, and handed to it on entry.
    Vec3 velocity_{0.f};
    Vec3 angularVelocity_{0.f};
    std::weak_ptr<physics_detail::BodyEntry> entry_;
};

} // namespace eng
