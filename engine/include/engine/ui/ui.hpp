#pragma once

// The interface toolkit's controls, for code that uses several of them.
#include "engine/ui/operation_binding.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/swipe_area.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/modal.hpp"
