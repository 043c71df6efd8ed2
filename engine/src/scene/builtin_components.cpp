/*
 * Fills a TypeRegistry with the engine's built-in component types, from physics and the vehicle
 * kits to UI, audio and rendering. Four group functions receive the registry first, and the
 * remaining types are entered one by one through a static reflect call on the same registry.
 * GameObject::addComponent later looks up a component's C++ type in the engine's registry to give
 * it its type entry and, where it has none yet, its steps. Registration therefore has to come
 * before components of these types are added to objects.
 */
#include "builtin_components.hpp"

#include "engine/looks/animator.hpp"
#include "engine/audio/audio.hpp"
#include "engine/ui/binding_button.hpp"
#include "engine/ui/built_in_entries.hpp"
#include "engine/ui/button.hpp"
#include "engine/looks/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/key_hint_text.hpp"
#include "engine/kits/flight/register_flight_kit.hpp"
#include "engine/kits/motorbike/register_motorbike_kit.hpp"
#include "engine/kits/rotation_tween.hpp"
#include "engine/kits/scene_loader.hpp"
#include "engine/kits/star_display.hpp"
#include "engine/looks/light.hpp"
#include "engine/ui/list_view.hpp"
#include "engine/looks/mesh_renderer.hpp"
#include "engine/ui/modal.hpp"
#include "engine/navigation/register_navigation.hpp"
#include "engine/scene/object_switch.hpp"
#include "engine/looks/particle_system.hpp"
#include "engine/physics/register_physics.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/screen_rect.hpp"
#include "engine/looks/sky_material.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/slider_input.hpp"
#include "engine/ui/swipe_area.hpp"
#include "engine/looks/terrain.hpp"
#include "engine/ui/text.hpp"

namespace eng {

// Every component type the engine offers; each lists its own fields beside its class.
void registerBuiltinComponents(TypeRegistry& types) {
    registerPhysicsComponents(types);
    registerFlightKit(types);
    registerMotorbikeKit(types);
    registerNavigationComponents(types);
    // reflect is called on the class, so no instance is needed. A new component class with its own
    // reflect takes an include above and a line in this list.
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
