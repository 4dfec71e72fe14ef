// The authored fields of this folder's types, defined in one file: only here do their field
// lists meet the JSON codecs, so the headers declare them without the JSON library.
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/ResourceFields.h"
#include "engine/scene/Fields.h"

namespace engine {

void Camera::Fields(FieldList<Camera>& f) {
    f.Add("orthographic", &Camera::orthographic)
        .Add("orthographicSize", &Camera::orthographicSize)
        .Add("fieldOfView", &Camera::fieldOfView)
        .Add("nearClipPlane", &Camera::nearClipPlane)
        .Add("farClipPlane", &Camera::farClipPlane)
        .Add("depth", &Camera::depth)
        .Add("clearFlags", &Camera::clearFlags)
        .Add("backgroundColor", &Camera::backgroundColor)
        .Add("cullingMask", &Camera::cullingMask)
        .Add("isMain", &Camera::isMain)
        .Add("wakesObjects", &Camera::wakesObjects);
}

void Light::Fields(FieldList<Light>& f) {
    f.Add("type", &Light::type)
        .Add("color", &Light::color)
        .Add("intensity", &Light::intensity)
        .Add("range", &Light::range)
        .Add("shadows", &Light::shadows);
}

void ParticleSystem::Fields(FieldList<ParticleSystem>& f) {
    f.Add("playOnAwake", &ParticleSystem::playOnAwake)
        .Add("loop", &ParticleSystem::loop)
        .Add("duration", &ParticleSystem::duration)
        .Add("startLifetime", &ParticleSystem::startLifetime)
        .Add("startSpeed", &ParticleSystem::startSpeed)
        .Add("startSize", &ParticleSystem::startSize)
        .Add("startColor", &ParticleSystem::startColor)
        .Add("emissionRate", &ParticleSystem::emissionRate)
        .Add("emissionEnabled", &ParticleSystem::emissionEnabled)
        .Add("burstCount", &ParticleSystem::burstCount)
        .Add("stopAction", &ParticleSystem::stopAction);
}

void Projector::Fields(FieldList<Projector>& f) {
    f.Add("fieldOfView", &Projector::fieldOfView)
        .Add("aspectRatio", &Projector::aspectRatio)
        .Add("farClipPlane", &Projector::farClipPlane);
}

void ImageEffect::Fields(FieldList<ImageEffect>& f) {
    f.Add("preset", &ImageEffect::preset).Add("strength", &ImageEffect::strength);
}

void LineRenderer::Fields(FieldList<LineRenderer>& f) {
    f.Add("positions", &LineRenderer::positions)
        .Add("useWorldSpace", &LineRenderer::useWorldSpace)
        .Add("startWidth", &LineRenderer::startWidth)
        .Add("endWidth", &LineRenderer::endWidth)
        .Add("material", &LineRenderer::sharedMaterial);
}

void MaterialData::Fields(FieldList<MaterialData>& f) {
    f.Add("shader", &MaterialData::shader)
        .Add("color", &MaterialData::color)
        .Add("mainTexture", &MaterialData::mainTexture)
        .Add("mainTextureOffset", &MaterialData::mainTextureOffset)
        .Add("mainTextureScale", &MaterialData::mainTextureScale);
}

void MeshFilter::Fields(FieldList<MeshFilter>& f) {
    f.Add("shape", &MeshFilter::shape)
        .Add("road_points", &MeshFilter::road_points)
        .Add("road_width", &MeshFilter::road_width)
        .Add("road_thickness", &MeshFilter::road_thickness);
}

void RenderSettings::Fields(FieldList<RenderSettings>& f) {
    f.Add("fog", &RenderSettings::fog)
        .Add("fogColor", &RenderSettings::fogColor)
        .Add("fogStartDistance", &RenderSettings::fogStartDistance)
        .Add("fogEndDistance", &RenderSettings::fogEndDistance)
        .Add("ambientLight", &RenderSettings::ambientLight)
        .Add("lightmaps", &RenderSettings::lightmaps);
}

void MeshRenderer::Fields(FieldList<MeshRenderer>& f) {
    f.Add("mesh", &MeshRenderer::mesh)
        .Add("material", &MeshRenderer::sharedMaterial)
        .Add("lightmapIndex", &MeshRenderer::lightmapIndex)
        .Add("lightmapScale", &MeshRenderer::lightmapScale)
        .Add("lightmapOffset", &MeshRenderer::lightmapOffset);
}

void TextMesh::Fields(FieldList<TextMesh>& f) {
    f.Add("text", &TextMesh::text_)
        .Add("font", &TextMesh::font)
        .Add("characterSize", &TextMesh::characterSize)
        .Add("lineSpacing", &TextMesh::lineSpacing)
        .Add("anchor", &TextMesh::anchor)
        .Add("alignment", &TextMesh::alignment)
        .Add("color", &TextMesh::color);
}

}  // namespace engine
