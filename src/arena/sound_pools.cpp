// Small pools of audio sources: each play takes a child of the pool and moves it last, so a
// sound still playing is not restarted at once.
#include "arena/worm_manager.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/math/scalar.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/scene.hpp"

namespace wm {

void WormManager::PlayFromPool(SceneObject* pool, int index) {
    if (!pool || pool->ChildCount() == 0) return;
    index = Clamp(index, 0, pool->ChildCount() - 1);
    SceneObject* child = pool->GetChild(index);
    if (auto* src = child->GetComponent<AudioSource>()) src->Play();
    child->SetAsLastSibling();
}

void WormManager::PlayEatSound() {
    PlayFromPool(sounds.FoodEatSounds.get(), Clamp(scene().random().Range(0, 4), 0, 2));
}

void WormManager::PlayCoinSound() { PlayFromPool(sounds.CoinEatSound.get(), 0); }

void WormManager::PlayWoohooSound() {
    PlayFromPool(sounds.WoohooSounds.get(), Clamp(scene().random().Range(0, 3), 0, 1));
}

void WormManager::PlayPotionSound() {
    PlayFromPool(sounds.PotionEatSounds.get(), Clamp(scene().random().Range(0, 5), 0, 3));
}

}  // namespace wm
