#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/component.hpp"
#include "engine/field_codec.hpp"
#include "engine/math.hpp"
#include "engine/render_world.hpp"

namespace eng {

// An animation controller's parameters (bool, integer, float) by name. The animations they
// drive are content; game code and the kits only set and read the parameters.
class Animator : public Component {
public:
    using Value = std::variant<bool, int, float>;

    void setBool(std::string_view name, bool value) { parameters_[std::string(name)] = value; }
    void setInteger(std::string_view name, int value) { parameters_[std::string(name)] = value; }
    void setFloat(std::string_view name, float value) { parameters_[std::string(name)] = value; }
    bool getBool(std::string_view name) const { return get<bool>(name); }
    int getInteger(std::string_view name) const { return get<int>(name); }
    float getFloat(std::string_view name) const { return get<float>(name); }
    const std::map<std::string, Value, std::less<>>& parameters() const { return parameters_; }

    std::map<std::string, Value, std::less<>> parameters_;

private:
    template <class T> T get(std::string_view name) const {
        auto it = parameters_.find(name);
        if (it == parameters_.end()) return T{};
        if (const T* v = std::get_if<T>(&it->second)) return *v;
        return T{};
    }
};

template <> struct FieldCodec<Animator::Value> {
    static void read(const nlohmann::json& j, Animator::Value& v, ReadContext&) {
        if (j.is_boolean()) v = j.get<bool>();
        else if (j.is_number_integer()) v = j.get<int>();
        else if (j.is_number()) v = j.get<float>();
        else throwExpected("true/false or a number", j);
    }
    static nlohmann::json write(const Animator::Value& v) {
        return std::visit([](auto x) { return nlohmann::json(x); }, v);
    }
};

template <class V> struct FieldCodec<std::map<std::string, V, std::less<>>> {
    static void read(const nlohmann::json& j, std::map<std::string, V, std::less<>>& v, ReadContext& ctx) {
        if (!j.is_object()) throwExpected("an object of named values", j);
        std::map<std::string, V, std::less<>> out;
        for (auto it = j.begin(); it != j.end(); ++it) FieldCodec<V>::read(it.value(), out[it.key()], ctx);
        v = std::move(out);
    }
    static nlohmann::json write(const std::map<std::string, V, std::less<>>& v) {
        nlohmann::json out = nlohmann::json::object();
        for (const auto& [k, x] : v) out[k] = FieldCodec<V>::write(x);
        return out;
    }
};

// A particle effect: its emission state, which the game switches, and how its particles
// look, which the window reads to draw them (camera-facing billboards, simulated there).
class ParticleSystem : public Component {
public:
    bool playOnAwake = true;
    bool emitting = false;
    float rate = 40.f;                          // particles per second of game time
    float lifetime = 0.8f;                      // seconds of game time
    float startSpeed = 3.f;                     // metres per second along the object's -forward
    float spread = 25.f;                        // degrees of cone around the emission direction
    float startSize = 0.35f;                    // metres
    float endSize = 0.05f;
    Vec4 startColor{1.f, 0.8f, 0.3f, 1.f};      // sRGB and opacity over a particle's life
    Vec4 endColor{1.f, 0.2f, 0.05f, 0.f};
    float gravity = 0.f;                        // metres per second squared, downwards
    bool additive = true;                       // glows (fire, sparks); off: covers what is behind (dust, spray)
    int burstCount = 30;                        // particles of one Burst()
    int bursts = 0;                             // Burst() calls so far; the window emits each once

    void Play() { emitting = true; }
    void Stop() { emitting = false; }
    // Throws `burstCount` particles at once (a splash, sparks), already spread over the first
    // part of their flight, so a burst shows even in a frame the game stands still.
    void Burst() { ++bursts; }
    void onEnable() override;
    void onDisable() override;

private:
    SetEntry<ParticleSystem> entry_;
};

} // namespace eng
