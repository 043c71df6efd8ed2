#include "builtin_components.hpp"

#include "engine/animator.hpp"
#include "engine/audio.hpp"
#include "engine/binding_button.hpp"
#include "engine/built_in_entries.hpp"
#include "engine/button.hpp"
#include "engine/camera.hpp"
#include "engine/canvas.hpp"
#include "engine/image.hpp"
#include "engine/key_hint_text.hpp"
#include "engine/kits/flight/register_flight_kit.hpp"
#include "engine/kits/motorbike/register_motorbike_kit.hpp"
#include "engine/kits/rotation_tween.hpp"
#include "engine/kits/scene_loader.hpp"
#include "engine/kits/star_display.hpp"
#include "engine/light.hpp"
#include "engine/list_view.hpp"
#include "engine/mesh_renderer.hpp"
#include "engine/modal.hpp"
#include "engine/navigation/register_navigation.hpp"
#include "engine/object_switch.hpp"
#include "engine/particle_system.hpp"
#include "engine/physics/register_physics.hpp"
#include "engine/rect_mask.hpp"
#include "engine/screen_rect.hpp"
#include "engine/sky_material.hpp"
#include "engine/slider.hpp"
#include "engine/slider_input.hpp"
#include "engine/swipe_area.hpp"
#include "engine/terrain.hpp"
#include "engine/text.hpp"

namespace eng {

// Every component type the engine offers; each lists its own fields beside its class.
void registerBuiltinComponents(TypeRegistry& types) {
    registerPhysicsComponents(types);
    registerFlightKit(types);
    registerMotorbikeKit(types);
    registerNavigationComponents(types);
    Canvas::reflect(types);
    ScreenRect::reflect(types);
    Text::reflect(types);
    Image::reflect(types);
    Slider::reflect(types);
    SliderInput::reflect(types);
    KeyHintText::reflect(types);
    Button::reflect(types);
    BindingButton::reflect(types);
    RectMask::reflect(types);
    Modal::reflect(types);
    SwipeArea::reflect(types);
    ListView::reflect(types);
    BuiltInEntries::reflect(types);
    AudioSource::reflect(types);
    Terrain::reflect(types);
    Skybox::reflect(types);
    Camera::reflect(types);
    MeshRenderer::reflect(types);
    Light::reflect(types);
    Animator::reflect(types);
    ParticleSystem::reflect(types);
    ObjectSwitch::reflect(types);
    RotationTween::reflect(types);
    StarDisplay::reflect(types);
    SceneLoader::reflect(types);
}

} // namespace eng
