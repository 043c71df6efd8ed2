#pragma once

// The interface toolkit's controls, for code that uses several of them.
#include "engine/operation_binding.hpp"
#include "engine/canvas.hpp"
#include "engine/text.hpp"
#include "engine/image.hpp"
#include "engine/slider.hpp"
#include "engine/rect_mask.hpp"
#include "engine/swipe_area.hpp"
#include "engine/button.hpp"
#include "engine/modal.hpp"
