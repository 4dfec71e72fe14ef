// The authored fields of this folder's types, defined in one file: only here do their field
// lists meet the JSON codecs, so the headers declare them without the JSON library.
#include "engine/resources/ResourceFields.h"
#include "engine/scene/Fields.h"
#include "game/device/CrossPromoManager.h"

namespace game {

void CrossPromoManager::Fields(engine::FieldList<CrossPromoManager>& f) {
    f.Add("textureVR_CL", &CrossPromoManager::textureVR_CL)
        .Add("textureSkarrow", &CrossPromoManager::textureSkarrow)
        .Add("posterVR_CL", &CrossPromoManager::posterVR_CL)
        .Add("posterSkarrow", &CrossPromoManager::posterSkarrow)
        .Add("gifMeshRenderer", &CrossPromoManager::gifMeshRenderer)
        .Add("posterMeshRenderer", &CrossPromoManager::posterMeshRenderer)
        .Add("windowTitle", &CrossPromoManager::windowTitle)
        .Add("windowDesc", &CrossPromoManager::windowDesc)
        .Add("animateGroup", &CrossPromoManager::animateGroup)
        .Add("panel_social_vr1", &CrossPromoManager::panel_social_vr1)
        .Add("startY", &CrossPromoManager::startY)
        .Add("finalY", &CrossPromoManager::finalY)
        .Add("animLength", &CrossPromoManager::animLength);
}

}  // namespace game
