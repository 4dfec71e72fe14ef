#include "game/core/GameTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/core/Main.h"
#include "game/core/SoundScript.h"
#include "game/core/Translate.h"
#include "game/device/CrossPromoManager.h"
#include "game/device/MyAdvertising.h"
#include "game/device/MyNotifications.h"
#include "game/online/BridgePHP.h"
#include "game/online/BridgeStatus.h"
#include "game/online/Leaderboard.h"
#include "game/online/LeaderboardLists.h"
#include "game/online/RateMeTextBox.h"
#include "game/online/ReplayController.h"
#include "game/online/ReplayGUI.h"
#include "game/online/SocialPlatform.h"
#include "game/online/SplineController.h"
#include "game/ui/CameraGarage.h"
#include "game/ui/CoinsGUI.h"
#include "game/ui/ConsoleTipsBottom.h"
#include "game/ui/FPSCounter.h"
#include "game/ui/HintsInLoading.h"
#include "game/ui/HouseAdvertWindows.h"
#include "game/ui/InputNickname.h"
#include "game/ui/LevelTasks.h"
#include "game/ui/ListClip.h"
#include "game/ui/LogsScroll.h"
#include "game/ui/MapController.h"
#include "game/ui/Menu.h"
#include "game/ui/PlayerIdentity.h"
#include "game/ui/RewardedVideoWindow.h"
#include "game/ui/ScrollUniversal.h"
#include "game/ui/ShopItem.h"
#include "game/ui/TutorialArrowAnim.h"
#include "game/ui/WindowGUI.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/F3DLightningEasy.h"
#include "game/vehicle/Springs.h"
#include "game/world/Achievement.h"
#include "game/world/DynamicAccessor.h"
#include "game/world/DynamicObstacle.h"
#include "game/world/EndlessLevel.h"
#include "game/world/FallPit.h"
#include "game/world/Finish.h"
#include "game/world/Fuel.h"
#include "game/world/Level.h"
#include "game/world/MoveBackground.h"
#include "game/world/ScreenPoser.h"
#include "game/world/ScreenScaler.h"
#include "game/world/Zombie.h"
#include "game/world/ZombiePartsAccessor.h"
#include "game/world/objDestructorHints.h"
#include "game/world/objDestructorTrail.h"

namespace game {

void RegisterGameTypes() {
    engine::RegisterEngineTypes();
    using engine::TypeRegistry;
    TypeRegistry::Register<Main>("Main");
    TypeRegistry::Register<Menu>("Menu");
    TypeRegistry::Register<Translate>("Translate");
    TypeRegistry::Register<TranslateTextMesh>("TranslateTextMesh");
    TypeRegistry::Register<SoundScript>("SoundScript");
    TypeRegistry::Register<WindowGUI>("WindowGUI");
    TypeRegistry::Register<ShopItem>("ShopItem");
    TypeRegistry::Register<Level>("Level");
    TypeRegistry::Register<CarController>("CarController");
    TypeRegistry::Register<SerializableSprings>("SerializableSprings");
    TypeRegistry::Register<ScreenPoser>("ScreenPoser");
    TypeRegistry::Register<ScreenScaler>("ScreenScaler");
    TypeRegistry::Register<MapController>("MapController");
    TypeRegistry::Register<CameraGarage>("CameraGarage");
    TypeRegistry::Register<RewardedVideoWindow>("RewardedVideoWindow");
    TypeRegistry::Register<HouseInterstitialWindow>("HouseInterstitialWindow");
    TypeRegistry::Register<HouseBannerStrip>("HouseBannerStrip");
    TypeRegistry::Register<CrossPromoManager>("CrossPromoManager");
    TypeRegistry::Register<CoinsGUI>("CoinsGUI");
    TypeRegistry::Register<Fuel>("Fuel");
    TypeRegistry::Register<ReplayController>("ReplayController");
    TypeRegistry::Register<ReplayGUI>("ReplayGUI");
    TypeRegistry::Register<objDestructorHints>("objDestructorHints");
    TypeRegistry::Register<Zombie>("Zombie");
    TypeRegistry::Register<ZombiePartsAccessor>("ZombiePartsAccessor");
    TypeRegistry::Register<DynamicAccessor>("DynamicAccessor");
    // --- weapons ---
    TypeRegistry::Register<F3DLightningEasy>("F3DLightningEasy");
    TypeRegistry::Register<objDestructorTrail>("objDestructorTrail");
    // --- end weapons ---
    // --- help ---
    // --- end help ---
    // --- zombies and props ---
    void RegisterZombiesAndProps();  // game/world/world_types.cpp
    RegisterZombiesAndProps();
    void RegisterEndlessLevel();  // game/world/endless_types.cpp
    RegisterEndlessLevel();
    // --- end zombies and props ---
    // --- race end ---
    TypeRegistry::Register<Finish>("Finish");
    TypeRegistry::Register<Achievement>("Achievement");
    TypeRegistry::Register<FallPit>("FallPit");
    // --- end race end ---
    // --- effects ---
    void RegisterEffects();  // game/world/effect_types.cpp
    RegisterEffects();
    // --- end effects ---
    // --- interface widgets ---
    TypeRegistry::Register<ScrollUniversal>("ScrollUniversal");
    TypeRegistry::Register<ListClip>("ListClip");
    TypeRegistry::Register<ConsoleTipsBottom>("ConsoleTipsBottom");
    TypeRegistry::Register<FPSCounter>("FPSCounter");
    TypeRegistry::Register<InputNickname>("InputNickname");
    TypeRegistry::Register<HintsInLoading>("HintsInLoading");
    TypeRegistry::Register<TutorialArrowAnim>("TutorialArrowAnim");
    TypeRegistry::Register<LogsScroll>("LogsScroll");
    TypeRegistry::Register<TabItem>("TabItem");
    TypeRegistry::Register<RatingController>("RatingController");
    TypeRegistry::Register<BridgeStatusView>("BridgeStatusView");
    TypeRegistry::Register<RateMeTextBox>("RateMeTextBox");
    // --- end interface widgets ---
}

void ResetStatics() {
    Main::ResetStatics();
    Menu::ResetStatics();
    RatingController::ResetStatics();
    RatingLists::ResetStatics();
    Translate::ResetStatics();
    SoundScript::ResetStatics();
    WindowGUI::ResetStatics();
    CarController::ResetStatics();
    Level::ResetStatics();
    EndlessLevel::ResetStatics();
    MyNotifications::ResetStatics();
    CrossPromoManager::ResetStatics();
    MyAdvertising::is_mute_volume_by_adv = false;
    RewardedVideo::Reset();
    Fuel::ResetStatics();
    ReplayController::ResetStatics();
    BridgePHP::ResetStatics();
    SocialPlatform::ResetStatics();
    SplineController::ResetStatics();
    DynamicObstacle::ResetStatics();
    MoveBackground::ResetStatics();
    // --- interface widgets ---
    PlayerIdentity::ResetStatics();
    // --- end interface widgets ---
}

}  // namespace game
