// The values an advertising SDK answers with: its error kinds and how a show ended.
#pragma once

#include <string_view>

namespace rr {

enum class AdsInitializationError { Unknown, InternalError, InvalidArgument, AdBlockerDetected };
enum class AdsLoadError { Unknown, Initializing, NoFill, InternalError, InvalidArgument, Timeout };
enum class AdsShowError { Unknown, NotInitialized, NotReady, VideoPlayerError, InvalidArgument, AlreadyShowing, InternalError };
enum class AdsShowCompletionState { Skipped, Completed, Unknown };

// The upper-case names the log lines use ("NO_FILL", "TIMEOUT").
std::string_view AdsErrorName(AdsInitializationError e);
std::string_view AdsErrorName(AdsLoadError e);
std::string_view AdsErrorName(AdsShowError e);
std::string_view AdsCompletionName(AdsShowCompletionState s);

}  // namespace rr
