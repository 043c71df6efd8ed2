/*
 * Turns contact with tagged trigger volumes into laps, pickups, checkpoint rewards and failures,
 * and switches the vehicle between its riding and flying looks. onTriggerEnter() chooses one
 * handler by tag; the handlers start effects and use invoke() with a method name to end them
 * later. Earned coins go both to this ride's count, which the level reports read, and to the
 * stored balance. The laps left live in LevelManger, so crossing the finish changes its list. A
 * fall below the world floor is checked in fixedUpdate() and ends in the same failLevel() as
 * water.
 */
#include "play/TriggerObject.hpp"
#include "core/SaturatingMath.hpp"

#include "core/PrefsManager.hpp"
#include "engine/animator.hpp"
#include "engine/audio.hpp"
#include "engine/engine.hpp"
#include "engine/kits/rotation_tween.hpp"
#include "play/ParticilController.hpp"
#include "play/CounterUp.hpp"
#include "play/LevelManger.hpp"
#include "play/UIManagerObject.hpp"

namespace {
// Shows an effect object and starts its particles and sound.
void playEffect(eng::GameObject& effect) {
    effect.setActive(true);
    if (auto* particles = effect.getComponent<eng::ParticleSystem>()) particles->Play();
    if (auto* sound = effect.getComponent<eng::AudioSource>()) sound->play();
}
} // namespace

void TriggerObject::onTriggerEnter(eng::GameObject& other) {
    if (other.compareTag("Finish")) {
        if (IsOnce) crossFinish(other);
    } else if (other.compareTag("coin")) {
        pickCoin(other);
    } else if (other.compareTag("blueNos")) {
        pickBlueNitro(other);
    } else if (other.compareTag("yellowNos")) {
        // This pickup only disappears: no effect, boost or coins follow from it here.
        other.setActive(false);
    } else if (other.compareTag("LapCounter")) {
        // Arms the finish again after crossFinish() has disarmed it.
        IsOnce = true;
    } else if (other.compareTag("CheckPoint")) {
        passRing(other);
    } else if (other.compareTag("Water")) {
        failLevel(UIManagerObject::kWaterReason);
    }
}

void TriggerObject::crossFinish(eng::GameObject& finish) {
    LevelManger* level = LevelManger::instance;
    if (!level) return reportMissing("LevelManger.instance");
    const int layout = level->currentLevel;
    if (layout < 0 || layout >= static_cast<int>(level->Laps.size()))
        return level->reportMissing("Laps[" + std::to_string(layout) + "]");
    // A reference, so the decrement below changes the manager's own list and not a copy.
    int& lapsLeft = level->Laps[static_cast<std::size_t>(layout)];
    // The count includes the lap being finished. With 3 laps, the first two crossings lower it to
    // 2 and then 1, and the third ends the ride here.
    if (lapsLeft < 2) {
        IsOnce = false;
        // The clock stops at once, while the vehicle itself stays for kVehicleRemovalSeconds
        // before it is deactivated.
        if (auto* clock = gameObject().getComponent<CounterUp>()) clock->stopTimer = true;
        else reportMissing("CounterUp");
        invoke("OffAllSoubnds", kVehicleRemovalSeconds);
        return;
    }
    // Children 2 and 3 are the markers switched on below, so the check must come before they are
    // fetched. A finish that fails it leaves the lap count unchanged.
    if (finish.childCount() < 4) {
        log().error("TriggerObject: the finish " + finish.path() + " needs at least four children");
        return;
    }
    // Remembered in a field because OffLapObject() runs later, without knowing which finish was
    // crossed. Child 3 is not remembered and is not switched off here.
    lapobject = finish.child(2);
    finish.child(3)->setActive(true);
    lapobject->setActive(true);
    invoke("OffLapObject", kLapMarkerSeconds);
    --lapsLeft;
    level->ShowLaps();
}

// Both totals go through saturatingAdd because plain signed addition would be undefined on
// overflow. The stored balance is read afresh for each pickup.
void TriggerObject::addCoins(int amount) {
    coinsPickedUp = saturatingAdd(coinsPickedUp, amount);
    PrefsManager::SetCoinsValue(saturatingAdd(PrefsManager::GetCoinsValue(), amount));
}

void TriggerObject::pickCoin(eng::GameObject& coin) {
    coin.setActive(false);
    // The effect is required: without it the coin is already hidden, but the method ends before
    // any coins are credited.
    if (!require(coinEffect, "coinEffect")) return;
    playEffect(*coinEffect);
    // Stops only the particles. The effect object stays active, so the next coin can start it
    // again.
    invoke("StopCoinSparkle", kCoinSparkleSeconds);
    addCoins(kCoinValue);
}

void TriggerObject::pickBlueNitro(eng::GameObject& pickup) {
    pickup.setActive(false);
    if (!require(blueNos, "blueNos")) return;
    playEffect(*blueNos);
    invoke("StopNitroFlame", kNitroFlameSeconds);
}

void TriggerObject::passRing(eng::GameObject& ring) {
    // Checked before the ring is hidden, so without a UI manager the ring stays in place and earns
    // nothing.
    if (!UIManagerObject::instance) return reportMissing("UIManagerObject.instance");
    UIManagerObject::instance->ShowCheckpointDialog();
    ring.setActive(false);
    if (!require(flyCoinEffect, "flyCoinEffect")) return;
    // The object is activated before its particles are played, and OffFlyCoinEffect() deactivates
    // it again after kRingEffectSeconds.
    flyCoinEffect->setActive(true);
    addCoins(kRingValue);
    if (auto* particles = flyCoinEffect->getComponent<eng::ParticleSystem>()) particles->Play();
    invoke("OffFlyCoinEffect", kRingEffectSeconds);
}

void TriggerObject::failLevel(const char* reason) {
    if (!UIManagerObject::instance) return reportMissing("UIManagerObject.instance");
    UIManagerObject::instance->LevelFailBecause(reason);
    if (!LevelManger::instance) return reportMissing("LevelManger.instance");
    LevelManger::instance->OffAllSound();
}

void TriggerObject::fixedUpdate() {
    // The floor height belongs to the manager, so the check waits for it silently instead of
    // reporting on every physics step.
    if (leftTheWorld_ || !LevelManger::instance) return;
    if (transform().position().y >= LevelManger::instance->worldFloor) return;
    // Set before failLevel(), since the vehicle goes on falling and would otherwise fail the level
    // again on each step.
    leftTheWorld_ = true; // once: the level has failed
    failLevel(UIManagerObject::kOffTheMapReason);
}

void TriggerObject::OffLapObject() {
    show(lapobject, "lapobject", false);
}

void TriggerObject::OffFlyCoinEffect() {
    show(flyCoinEffect, "flyCoinEffect", false);
}

void TriggerObject::OffCoinEffect() {
    show(coinEffect, "coinEffect", false);
}

namespace {
// Leaves the object active, unlike the Off methods, and accepts an unset effect without a report.
void stopParticles(const eng::ObjectRef& effect) {
    if (!effect) return;
    if (auto* particles = effect->getComponent<eng::ParticleSystem>()) particles->Stop();
}
} // namespace

void TriggerObject::StopCoinSparkle() { stopParticles(coinEffect); }

void TriggerObject::StopNitroFlame() { stopParticles(blueNos); }

// Deactivates the whole vehicle object, not just its sounds; crossFinish() schedules it after the
// last lap.
void TriggerObject::OffAllSoubnds() { gameObject().setActive(false); }

void TriggerObject::OffObjectMotorCycle() { gameObject().setActive(false); }

void TriggerObject::ChangeToFly() {
    // Both parts are checked before either is changed, so a missing one cannot leave the vehicle
    // with its body hidden and no wings in its place.
    if (!require(wings, "wings") || !require(PlayerBody, "PlayerBody")) return;
    wings->setActive(true);
    PlayerBody->setActive(false);
    auto* animator = wings->getComponent<eng::Animator>();
    if (!animator) return reportMissing("wings Animator");
    animator->setBool("wingsOpen", true);
    auto* jets = wings->getComponent<ParticilController>();
    if (!jets) return reportMissing("wings ParticilController");
    jets->ActiveAfter(kJetsOnSeconds);
    const auto tweens = wings->getComponentsInChildren<eng::RotationTween>();
    log().info("length is " + std::to_string(tweens.size()));
    for (eng::RotationTween* tween : tweens) {
        // ChangeToGround() disables these tweens, so they have to be enabled again before they are
        // played.
        tween->setEnabled(true);
        tween->PlayForward();
    }
    if (playerAnimation) playerAnimation->flying = true;
    if (shadow) shadow->setActive(false);
}

void TriggerObject::ChangeToGround() {
    if (!require(PlayerBody, "PlayerBody") || !require(wings, "wings")) return;
    // The body returns at once, while the wings stay visible for kWingsOffSeconds so that their
    // closing can be seen; OffWings() then hides them.
    PlayerBody->setActive(true);
    for (eng::RotationTween* tween : wings->getComponentsInChildren<eng::RotationTween>()) tween->setEnabled(false);
    auto* animator = wings->getComponent<eng::Animator>();
    if (!animator) return reportMissing("wings Animator");
    animator->setBool("wingsOpen", false);
    auto* jets = wings->getComponent<ParticilController>();
    if (!jets) return reportMissing("wings ParticilController");
    jets->UnActiveAfter(kJetsOffSeconds);
    invoke("OffWings", kWingsOffSeconds);
    if (playerAnimation) {
        playerAnimation->flying = false;
        playerAnimation->LandingSwitch();
    }
    if (shadow) shadow->setActive(true);
}

void TriggerObject::OffWings() {
    show(wings, "wings", false);
}

void TriggerObject::reflect(eng::TypeRegistry& types) {
    // The method names given to invoke() in this class are registered here under the same
    // spelling, so a rename has to change both places.
    types.add<TriggerObject>("TriggerObject")
        .field("coinEffect", &TriggerObject::coinEffect)
        .field("blueNos", &TriggerObject::blueNos)
        .field("flyCoinEffect", &TriggerObject::flyCoinEffect)
        .field("lapobject", &TriggerObject::lapobject)
        .field("IsOnce", &TriggerObject::IsOnce)
        .field("arrow", &TriggerObject::arrow)
        .field("wings", &TriggerObject::wings)
        .field("PlayerBody", &TriggerObject::PlayerBody)
        .field("shadow", &TriggerObject::shadow)
        .field("flyNitroEffect", &TriggerObject::flyNitroEffect)
        .field("playerAnimation", &TriggerObject::playerAnimation)
        .op("ChangeToFly", &TriggerObject::ChangeToFly)
        .op("ChangeToGround", &TriggerObject::ChangeToGround)
        .op("OffWings", &TriggerObject::OffWings)
        .op("OffLapObject", &TriggerObject::OffLapObject)
        .op("OffFlyCoinEffect", &TriggerObject::OffFlyCoinEffect)
        .op("OffAllSoubnds", &TriggerObject::OffAllSoubnds)
        .op("OffCoinEffect", &TriggerObject::OffCoinEffect)
        .op("StopCoinSparkle", &TriggerObject::StopCoinSparkle)
        .op("StopNitroFlame", &TriggerObject::StopNitroFlame)
        .op("OffObjectMotorCycle", &TriggerObject::OffObjectMotorCycle);
}
