#pragma once

#include <string>
#include <vector>

#include "engine/scene/assets.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/field_codec.hpp"

namespace eng {

// A designer-filled list of entries shipped with the game (a picture, a name and a store
// identifier each), one list per platform; the game reads the list of its own platform.
class BuiltInEntries : public Component {
public:
    static void reflect(TypeRegistry& types);
    struct Entry {
        SpriteRef sprite;
        std::string name;
        std::string id;
        static void describe(RecordFields<Entry>& r) {
            r.field("sprite", &Entry::sprite);
            r.field("name", &Entry::name);
            r.field("id", &Entry::id);
        }
    };

    std::vector<Entry> android;
    std::vector<Entry> ios;

    const std::vector<Entry>& forThisPlatform() const { return android; }
};

} // namespace eng
