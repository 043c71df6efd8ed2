#pragma once

#include <string>
#include <vector>

#include "engine/scene/field_codec.hpp"
#include "engine/scene/game_object.hpp"

namespace eng {

// A designer's link from a control to a registered operation of a component, e.g. a button
// that calls UIManagerObject.PauseGame on "/Canvas/Manager".
struct OperationBinding {
    ObjectRef target;
    std::string component;
    std::string operation;
    std::vector<std::string> args;

    // Calls the operation with `args`, followed by `extra` (a slider passes its value).
    void call(Log& log, const std::vector<std::string>& extra = {}) const;
};

template <> struct FieldCodec<OperationBinding> {
    static void read(const nlohmann::json& j, OperationBinding& v, ReadContext& ctx);
    static nlohmann::json write(const OperationBinding& v);
};

} // namespace eng
