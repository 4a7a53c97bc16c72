/*
 * Hands out references to the manager's static lists, so subscribing changes the originals.
 */
#include "game/ads/house_ad_lists.h"

#include "game/ads/AdManager.h"

namespace ih {

HouseAdLists house_ad_lists() {
  return {AdManager::On_Show_Custom_Interstitial, AdManager::On_Hide_Custom_Banner, AdManager::On_Show_Custom_Banner};
}

}  // namespace ih
