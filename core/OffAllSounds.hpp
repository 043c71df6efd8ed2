#pragma once

#include <vector>

#include "engine/audio/audio.hpp"
#include "engine/scene/component.hpp"

namespace eng { class TypeRegistry; }

// Silences the sound sources of its object and its active descendants each time the object
// is switched on. Nothing gives the volumes back.
class OffAllSounds : public eng::Component {
public:
    std::vector<eng::ComponentRef<eng::AudioSource>> AllAudioSource;

    void onEnable() override;
    static void reflect(eng::TypeRegistry& types);
};
