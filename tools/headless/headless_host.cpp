/*
 * Hooks a host into the machine so that the end of a frame draws it, mixes its sound and counts it
 * for the scripted input.
 */
#include "headless/headless_host.h"

#include <new>

#include "hardware/screen_renderer.h"
#include "hardware/sound_mix.h"
#include "machine/machine.h"
#include "machine/scheduler.h"

namespace {

HeadlessHost* g_host = nullptr;

}  // namespace

HeadlessHost::HeadlessHost() {
  if (!Machine_Init()) throw std::bad_alloc();
  // EndFrame is static and finds the host through this pointer, so it is set before the hook.
  g_host = this;
  g_frameEndHook = EndFrame;
  g_inputSource = &input_;
}

HeadlessHost::~HeadlessHost() {
  g_inputSource = nullptr;
  g_frameEndHook = nullptr;
  g_host = nullptr;
  Machine_Shutdown();
}

void HeadlessHost::EndFrame() {
  Video_RenderFrame(g_host->frame());
  g_host->samples_ = Sound_MixFrame(kSamplesPerFrame);
  g_host->input_.CountFrame();
}
