/*
 * Fills a TypeRegistry with the built-in component types: add names a type, field ties a name to a
 * data member, op ties a name to a method. The physics, flight kit, motorbike kit and navigation
 * types come from their own register functions, which run first. The quoted strings are the
 * registered names and need not match the C++ identifiers, as "starCount" for count_ shows. The
 * Engine constructor calls this after creating its scene tree and before making the physics world.
 */
#include "builtin_components.hpp"

#include "engine/sky_material.hpp"
#include "engine/terrain.hpp"

#include "engine/animator.hpp"
#include "engine/audio.hpp"
#include "engine/binding_button.hpp"
#include "engine/built_in_entries.hpp"
#include "engine/key_hint_text.hpp"
#include "engine/kits/flight/register_flight_kit.hpp"
#include "engine/light.hpp"
#include "engine/mesh_renderer.hpp"
#include "engine/kits/motorbike/register_motorbike_kit.hpp"
#include "engine/kits/rotation_tween.hpp"
#include "engine/kits/scene_loader.hpp"
#include "engine/kits/star_display.hpp"
#include "engine/list_view.hpp"
#include "engine/navigation/register_navigation.hpp"
#include "engine/object_switch.hpp"
#include "engine/physics/register_physics.hpp"
#include "engine/screen_rect.hpp"
#include "engine/slider_input.hpp"
#include "engine/type_registry.hpp"
#include "engine/ui.hpp"

namespace eng {

// A new member of a component has to be added to its chain here to be registered; leaving it out
// still compiles. Renaming a C++ member leaves its registered name as it is, while changing the
// string changes the name that lookups must use.
void registerBuiltinComponents(TypeRegistry& types) {
    registerPhysicsComponents(types);
    registerFlightKit(types);
    registerMotorbikeKit(types);
    registerNavigationComponents(types);
    types.add<Canvas>("Canvas").field("referenceResolution", &Canvas::referenceResolution).field("sortOrder", &Canvas::sortOrder).field("shownWithTag", &Canvas::shownWithTag);
    types.add<ScreenRect>("ScreenRect")
        .field("anchorMin", &ScreenRect::anchorMin)
        .field("anchorMax", &ScreenRect::anchorMax)
        .field("pivot", &ScreenRect::pivot)
        .field("position", &ScreenRect::position)
        .field("size", &ScreenRect::size);
    types.add<Text>("Text")
        .field("text", &Text::text)
        .field("color", &Text::color)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment);
    // "fillAmount" is tied to the member fillAmount_ itself, so a write through this pointer runs
    // no method of Image.
    types.add<Image>("Image")
        .field("sprite", &Image::sprite)
        .field("color", &Image::color)
        .field("fillAmount", &Image::fillAmount_);
    // "value" points straight at value_. Storing through that pointer does not by itself run
    // Slider code or raise onValueChanged.
    types.add<Slider>("Slider")
        .field("value", &Slider::value_)
        .field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("onValueChanged", &Slider::onValueChanged)
        .field("vertical", &Slider::vertical)
        .field("trackColor", &Slider::trackColor)
        .field("fillColor", &Slider::fillColor)
        .field("handleColor", &Slider::handleColor);
    types.add<SliderInput>("SliderInput")
        .field("increase", &SliderInput::increase)
        .field("decrease", &SliderInput::decrease)
        .field("fullRangeSeconds", &SliderInput::fullRangeSeconds)
        .field("springBack", &SliderInput::springBack)
        .field("restValue", &SliderInput::restValue);
    types.add<KeyHintText>("KeyHintText").field("format", &KeyHintText::format).field("label", &KeyHintText::label);
    // onClick, onPointerDown and onPointerUp are registered as fields, not ops: they are data the
    // button holds, not methods to be called by name.
    types.add<Button>("Button")
        .field("interactable", &Button::interactable)
        .field("onClick", &Button::onClick)
        .field("onPointerDown", &Button::onPointerDown)
        .field("onPointerUp", &Button::onPointerUp)
        .field("normalColor", &Button::normalColor)
        .field("pressedColor", &Button::pressedColor)
        .field("disabledColor", &Button::disabledColor)
        .field("hotkey", &Button::hotkey);
    // `input` must be one of the names in defaultInputBindings, or Listen logs an error and does
    // nothing. `label` may stay unset; refresh then returns before writing text.
    types.add<BindingButton>("BindingButton")
        .field("input", &BindingButton::input)
        .field("label", &BindingButton::label)
        .op("Listen", &BindingButton::Listen)
        .op("ResetAll", &BindingButton::ResetAll);
    // RectMask and Modal register a name only, with no fields or ops.
    types.add<RectMask>("RectMask");
    types.add<Modal>("Modal");
    types.add<SwipeArea>("SwipeArea")
        .field("minDistance", &SwipeArea::minDistance)
        .field("onSwipeLeft", &SwipeArea::onSwipeLeft)
        .field("onSwipeRight", &SwipeArea::onSwipeRight);
    // The scroll position can be reached in two ways: the field is the bare member, while the
    // setScrollPosition and scrollBy ops go through ListView's methods.
    types.add<ListView>("ListView")
        .field("rowTemplate", &ListView::rowTemplate)
        .field("content", &ListView::content)
        .field("rowHeight", &ListView::rowHeight)
        .field("scrollPosition", &ListView::scrollPosition)
        .op("setScrollPosition", &ListView::setScrollPosition)
        .op("scrollBy", &ListView::scrollBy);
    // BuiltInEntries::reflect lists the same type name and the same two fields, so a change to one
    // list has to be made in the other too.
    types.add<BuiltInEntries>("BuiltInEntries").field("android", &BuiltInEntries::android).field("ios", &BuiltInEntries::ios);
    // The op names are capitalised although the methods are not: "Play" calls play and "UnPause"
    // calls unPause. `playing` and `paused` are registered as fields next to settings such as
    // `volume`.
    types.add<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("mute", &AudioSource::mute)
        .field("spatialBlend", &AudioSource::spatialBlend)
        .field("minDistance", &AudioSource::minDistance)
        .field("maxDistance", &AudioSource::maxDistance)
        .field("playing", &AudioSource::playing)
        .field("paused", &AudioSource::paused)
        .op("Play", &AudioSource::play)
        .op("Stop", &AudioSource::stop)
        .op("Pause", &AudioSource::pause)
        .op("UnPause", &AudioSource::unPause);
    types.add<Terrain>("Terrain").field("terrainData", &Terrain::terrainData);
    types.add<Skybox>("Skybox").field("material", &Skybox::material);
    types.add<Camera>("Camera")
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("fieldOfView", &Camera::fieldOfView);
    types.add<MeshRenderer>("MeshRenderer")
        .field("mesh", &MeshRenderer::mesh)
        .field("material", &MeshRenderer::material)
        .field("castShadows", &MeshRenderer::castShadows)
        .field("isStatic", &MeshRenderer::isStatic)
        .field("receiveShadows", &MeshRenderer::receiveShadows);
    types.add<Light>("Light")
        .field("kind", &Light::kind)
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("range", &Light::range)
        .field("shadows", &Light::shadows);
    // The registered name drops the underscore of parameters_.
    types.add<Animator>("Animator").field("parameters", &Animator::parameters_);
    // "Burst" is an op, while "burstCount" and "bursts" are fields. Here the op names are spelled
    // like the methods, unlike those of AudioSource.
    types.add<ParticleSystem>("ParticleSystem")
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("emitting", &ParticleSystem::emitting)
        .field("rate", &ParticleSystem::rate)
        .field("lifetime", &ParticleSystem::lifetime)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("spread", &ParticleSystem::spread)
        .field("startSize", &ParticleSystem::startSize)
        .field("endSize", &ParticleSystem::endSize)
        .field("startColor", &ParticleSystem::startColor)
        .field("endColor", &ParticleSystem::endColor)
        .field("gravity", &ParticleSystem::gravity)
        .field("additive", &ParticleSystem::additive)
        .field("burstCount", &ParticleSystem::burstCount)
        .field("bursts", &ParticleSystem::bursts)
        .op("Play", &ParticleSystem::Play)
        .op("Stop", &ParticleSystem::Stop)
        .op("Burst", &ParticleSystem::Burst);
    // Two ops and no fields: the registry holds nothing to set on an ObjectSwitch.
    types.add<ObjectSwitch>("ObjectSwitch").op("Activate", &ObjectSwitch::Activate).op("Deactivate", &ObjectSwitch::Deactivate);
    // "playing" is tied to playing_, so setting it through the registry does not call PlayForward.
    types.add<RotationTween>("RotationTween")
        .field("from", &RotationTween::from)
        .field("to", &RotationTween::to)
        .field("duration", &RotationTween::duration)
        .field("style", &RotationTween::style)
        .field("playOnEnable", &RotationTween::playOnEnable)
        .field("playing", &RotationTween::playing_)
        .op("PlayForward", &RotationTween::PlayForward);
    // "starCount" and "revealed" are tied to count_ and revealed_ directly; the setStarCount op is
    // the entry that runs StarDisplay's own code.
    types.add<StarDisplay>("StarDisplay")
        .field("stars", &StarDisplay::stars)
        .field("delay", &StarDisplay::delay)
        .field("starCount", &StarDisplay::count_)
        .field("revealed", &StarDisplay::revealed_)
        .op("setStarCount", &StarDisplay::setStarCount);
    types.add<SceneLoader>("SceneLoader")
        .field("loadingScreen", &SceneLoader::loadingScreen)
        .field("progressImage", &SceneLoader::progressImage)
        .field("progressText", &SceneLoader::progressText)
        .op("LoadScene", &SceneLoader::LoadScene);
}

} // namespace eng
