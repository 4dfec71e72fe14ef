#pragma once
// Cameras, lights, particle emitters, the blob-shadow projector and full-screen effects:
// what the renderers draw with. Headless runs keep them as data; the window draws them.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

template <>
struct EnumNames<CameraClearFlags> {
    static constexpr std::pair<CameraClearFlags, const char*> values[] = {
        {CameraClearFlags::Skybox, "Skybox"},
        {CameraClearFlags::SolidColor, "SolidColor"},
        {CameraClearFlags::Depth, "Depth"},
        {CameraClearFlags::Nothing, "Nothing"}};
};

class Camera : public Component {
public:
    bool orthographic = false;
    float orthographicSize = 5;
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;  // drawing order: lower first
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    LayerMask cullingMask{0xFFFFFFFFu};
    bool isMain = false;  // the scene's main camera ("MainCamera")
    // Whether what it sees gets OnBecameVisible / OnBecameInvisible (an interface camera opts out).
    bool wakesObjects = true;

    static void Fields(FieldList<Camera>& f);

    Camera();
    ~Camera() override;

    // Every camera that exists (destroyed ones until their memory goes), in no set order: the
    // per-frame passes read this instead of searching every object.
    static const std::vector<Camera*>& All();

    // The first enabled camera marked main (or tagged "MainCamera").
    static Camera* main();
    float aspect() const;  // the screen's
    // A ray through a screen point (pixels, origin bottom left).
    Ray ScreenPointToRay(const Vector3& screen_point) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
};

enum class LightType { Directional, Point };

template <>
struct EnumNames<LightType> {
    static constexpr std::pair<LightType, const char*> values[] = {{LightType::Directional, "Directional"},
                                                                   {LightType::Point, "Point"}};
};

class Light : public Component {
public:
    Light();
    ~Light() override;
    // Every light that exists (destroyed ones until their memory goes), in no set order.
    static const std::vector<Light*>& All();

    LightType type = LightType::Directional;
    Color color{1, 0.96f, 0.88f, 1};
    float intensity = 1;
    float range = 10;
    bool shadows = false;
    static void Fields(FieldList<Light>& f);
};

// What an emitter does once it has stopped and its last particle is gone.
enum class ParticleStopAction { None, Disable, Destroy };

template <>
struct EnumNames<ParticleStopAction> {
    static constexpr std::pair<ParticleStopAction, const char*> values[] = {
        {ParticleStopAction::None, "none"},
        {ParticleStopAction::Disable, "disable"},
        {ParticleStopAction::Destroy, "destroy"}};
};

// A particle emitter: the state the game reads and writes (emission on/off, colours, life).
// It keeps the births and lifetimes of its particles (not their paths: drawing does that), so
// that a non-looping burst knows, headless too, when it is over: it emits `burstCount` at once
// and `emissionRate` per second for `duration`, and stops when its last particle dies, then
// switches its object off ("disable") or destroys it ("destroy") as `stopAction` says.
class ParticleSystem : public Component {
public:
    ParticleSystem();
    ~ParticleSystem() override;
    // Every emitter that exists (destroyed ones until their memory goes), in no set order.
    static const std::vector<ParticleSystem*>& All();

    static constexpr size_t kMaxParticles = 1000;

    bool playOnAwake = true;  // plays each time it is enabled
    bool loop = true;
    float duration = 1;
    float startLifetime = 1;
    float startSpeed = 1;
    float startSize = 0.3f;
    Color startColor{1, 1, 1, 1};
    float emissionRate = 10;  // per second
    bool emissionEnabled = true;
    int burstCount = 0;  // emitted together when it starts playing
    ParticleStopAction stopAction = ParticleStopAction::None;
    static void Fields(FieldList<ParticleSystem>& f);
    // Starts over (a burst again); does nothing while it is still emitting.
    void Play();
    // Stops emitting; the live particles run out their lives.
    void Stop();
    // Drops every live particle.
    void Clear();
    bool isPlaying() const;   // emitting, or particles still alive
    bool isEmitting() const;  // births still to come
    int particleCount() const;
    // Counts the plays that started (a new burst each), so drawing can tell a replay from a long play.
    uint32_t playCount() const { return play_count_; }

    void OnEnable() override;
    void Update() override;

private:
    void Emit(double at);
    void Step(bool frame);  // a frame's step moves the clock and may end the play

    bool playing_ = false;
    bool emitting_ = false;
    bool stop_pending_ = false;  // the stop action is still owed to the present play
    uint32_t play_count_ = 0;
    double clock_ = 0;            // this emitter's own game time, seconds
    double emit_start_ = 0;       // when the present play started
    uint64_t rate_births_ = 0;    // steady births so far in the present play
    std::vector<double> deaths_;  // when each live particle dies, in birth order
};

// A blob shadow cast straight down from above the car.
class Projector : public Component {
public:
    Projector();
    ~Projector() override;
    // Every projector that exists (destroyed ones until their memory goes), in no set order.
    static const std::vector<Projector*>& All();

    float fieldOfView = 40;
    float aspectRatio = 1.9f;
    float farClipPlane = 10;
    static void Fields(FieldList<Projector>& f);
};

class AudioListener : public Component {};

// A full-screen colour filter on a camera, by preset name ("1977", "Nashville", "Valencia",
// "Hudson", "vintage").
class ImageEffect : public Component {
public:
    std::string preset = "vintage";
    float strength = 1;
    static void Fields(FieldList<ImageEffect>& f);
};

}  // namespace engine
