// The authored fields of this folder's types, defined in one file: only here do their field
// lists meet the JSON codecs, so the headers declare them without the JSON library.
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/resources/ResourceFields.h"
#include "engine/scene/Fields.h"

namespace engine {

void Animation::Fields(FieldList<Animation>& f) {
    f.Add("clips", &Animation::clips)
        .Add("clip", &Animation::clip)
        .Add("playAutomatically", &Animation::playAutomatically);
}

void AnimatorState::Fields(FieldList<AnimatorState>& f) {
    f.Add("name", &AnimatorState::name).Add("clip", &AnimatorState::clip).Add("speed", &AnimatorState::speed);
}

void AnimatorTransition::Fields(FieldList<AnimatorTransition>& f) {
    f.Add("from", &AnimatorTransition::from)
        .Add("to", &AnimatorTransition::to)
        .Add("trigger", &AnimatorTransition::trigger)
        .Add("duration", &AnimatorTransition::duration);
}

void Animator::Fields(FieldList<Animator>& f) {
    f.Add("states", &Animator::states)
        .Add("transitions", &Animator::transitions)
        .Add("entry", &Animator::entry)
        .Add("speed", &Animator::speed);
}

}  // namespace engine
