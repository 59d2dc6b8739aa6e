/*
 * Passes each pause or resume of the application to the feedback service, which must be injected
 * first.
 */
#include "game/core/feedback_pauser.h"

#include "engine/di/injector.h"
#include "game/core/feedback_service.h"

namespace Tolvane::Core {

void FeedbackPauser::Inject(Engine::Injector& in) { in.Field(_feedback); }

void FeedbackPauser::OnApplicationPause(bool paused) { _feedback->SetPaused(paused); }

}  // namespace Tolvane::Core
