#pragma once

#include <vector>

#include "engine/scene/field_codec.hpp"

// The designer's objective lists of an objective level.
enum class ObjectiveTypes { Secure = 0, Kill = 1, Rescue = 2 };

// An object that belongs to an objective: a target, an enemy, a marker.
struct AssociatedObject {
    bool DisableOnNext = false; // hidden when the game moves on to the next objective
    eng::ObjectRef AObject;

    static void describe(eng::RecordFields<AssociatedObject>& f) {
        f.field("DisableOnNext", &AssociatedObject::DisableOnNext);
        f.field("AObject", &AssociatedObject::AObject);
    }
};

struct Objective {
    ObjectiveTypes type = ObjectiveTypes::Secure; // only Kill behaves differently
    std::vector<AssociatedObject> AsociatedObjects; // for Kill, their number is the kills needed

    static void describe(eng::RecordFields<Objective>& f) {
        f.field("type", &Objective::type);
        f.field("AsociatedObjects", &Objective::AsociatedObjects);
    }
};

// One level's objectives in order.
struct Level {
    std::vector<Objective> All;

    static void describe(eng::RecordFields<Level>& f) { f.field("All", &Level::All); }
};

// Written by name ("Kill"); read by name or by number (1).
template <> struct eng::FieldCodec<ObjectiveTypes> {
    static void read(const nlohmann::json& j, ObjectiveTypes& v, ReadContext&) {
        static constexpr const char* kNames[] = {"Secure", "Kill", "Rescue"};
        if (j.is_number_integer() && j.get<int>() >= 0 && j.get<int>() <= 2) {
            v = static_cast<ObjectiveTypes>(j.get<int>());
            return;
        }
        if (j.is_string())
            for (int i = 0; i < 3; ++i)
                if (j.get<std::string>() == kNames[i]) {
                    v = static_cast<ObjectiveTypes>(i);
                    return;
                }
        throwExpected("\"Secure\", \"Kill\" or \"Rescue\"", j);
    }
    static nlohmann::json write(ObjectiveTypes v) {
        static constexpr const char* kNames[] = {"Secure", "Kill", "Rescue"};
        return kNames[static_cast<int>(v)];
    }
};
