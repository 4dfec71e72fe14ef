#pragma once
// Animator: a small state machine over clips, moved by named triggers.
//
//   "states": [{"name": "Closed", "clip": "door_closed"}, {"name": "Open", "clip": "door_open"}],
//   "transitions": [{"from": "Closed", "to": "Open", "trigger": "Open"},
//                   {"from": "any", "to": "Closed", "trigger": "Close"}],
//   "entry": "Closed"
//
// SetTrigger sets a trigger until a transition uses it (or ResetTrigger clears it). In the
// frame's animation step the first transition in authored order whose `from` is the current
// state (or "any", never into the state it is in) and whose trigger is set is taken, with a
// cross-fade of its `duration`. A transition with no trigger is taken when the current state's
// clip has played through once. The entry state (else the first) starts on enable.
#include <string>
#include <vector>

#include "engine/anim/ClipPlayer.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"

namespace engine {

struct AnimatorState {
    std::string name;
    std::string clip;  // clip resource name
    float speed = 1;
    static void Fields(FieldList<AnimatorState>& f);
};

struct AnimatorTransition {
    std::string from;  // a state name or "any"
    std::string to;
    std::string trigger;     // "" : when `from`'s clip has played through
    float duration = 0.25f;  // cross-fade seconds
    static void Fields(FieldList<AnimatorTransition>& f);
};

class Animator : public Component {
public:
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string entry;
    float speed = 1;  // multiplies every state's speed

    static void Fields(FieldList<Animator>& f);

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool GetTrigger(const std::string& name) const;

    const std::string& currentState() const;  // "" before the machine starts
    bool IsInState(const std::string& name) const;
    // Jumps to a state at once (no fade); false when there is no such state.
    bool Play(const std::string& state);
    float stateTime() const;       // seconds in the current state's clip
    float normalizedTime() const;  // passes through the current clip (1 = once through)

    void OnEnable() override;
    void OnDisable() override;

    // The frame's animation step.
    void Animate(float dt);

private:
    void Build();
    bool EnterEntry();
    int StateIndex(const std::string& name) const;
    void Enter(int state, float fade);
    bool TakeTransition();

    ClipPlayer player_;
    std::vector<std::string> triggers_;  // set and not yet used, in the order set
    int current_ = -1;
};

}  // namespace engine
