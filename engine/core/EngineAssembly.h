#pragma once
// The engine's systems, built and joined to the world's frame in one place and one order. A
// program (GameRun::SetUp) and every test fixture that makes a world call AssembleEngine before
// the first object; a world reset keeps the assembly. Each system's getter only gets: asked for
// before the assembly, it throws.
//
// The order is the frame's: each step runs the systems in it from first to last.
//   input       OnInput: the frame's buttons, axes and touches
//   physics     OnPhysicsStep; at culling it sets the drawn poses first...
//   animation   OnAnimate
//   visibility  OnCull: ...so the visibility pass sees where bodies are drawn
//   audio       OnEndFrame: voices follow their sources
// A window's renderer is added after these (World::AddSystem) and draws at OnRender.
namespace engine {

void AssembleEngine();

}  // namespace engine
