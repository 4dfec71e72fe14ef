#pragma once
// Rewarded videos as the game's windows and races ask for them: the service's interface
// (RewardedVideoService.h), the advert wrapper that implements it (MyAdvertising) and the
// desktop's house adverts it runs over (HouseAds).
#include "game/device/HouseAds.h"
#include "game/device/MyAdvertising.h"
#include "game/device/RewardedVideoService.h"
