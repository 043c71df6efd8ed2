#pragma once

#include "engine/scene/component.hpp"

// A marker with no behaviour: scenes attach it to tag their objects for the designer.
class LevelItems : public eng::Component {};
