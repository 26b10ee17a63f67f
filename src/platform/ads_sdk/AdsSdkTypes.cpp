/*
 * Maps the SDK's enum values to fixed upper-case names, with "UNKNOWN" for whatever has no name of
 * its own. The views point at string literals, so callers may keep them.
 */
#include "platform/ads_sdk/AdsSdkTypes.h"

namespace rr {

// The switch has no default, which lets a compiler warn when a new enumerator is left out.
// Unknown, and a value cast from outside the enum, both reach the final return.
std::string_view AdsErrorName(AdsInitializationError e) {
  switch (e) {
    case AdsInitializationError::InternalError: return "INTERNAL_ERROR";
    case AdsInitializationError::InvalidArgument: return "INVALID_ARGUMENT";
    case AdsInitializationError::AdBlockerDetected: return "AD_BLOCKER_DETECTED";
    case AdsInitializationError::Unknown: break;
  }
  return "UNKNOWN";
}

std::string_view AdsErrorName(AdsLoadError e) {
  switch (e) {
    // The text differs from the enumerator here, so names cannot be derived from the enum
    // mechanically.
    case AdsLoadError::Initializing: return "INITIALIZE_FAILED";
    case AdsLoadError::NoFill: return "NO_FILL";
    case AdsLoadError::InternalError: return "INTERNAL_ERROR";
    case AdsLoadError::InvalidArgument: return "INVALID_ARGUMENT";
    case AdsLoadError::Timeout: return "TIMEOUT";
    case AdsLoadError::Unknown: break;
  }
  return "UNKNOWN";
}

std::string_view AdsErrorName(AdsShowError e) {
  switch (e) {
    case AdsShowError::NotInitialized: return "NOT_INITIALIZED";
    case AdsShowError::NotReady: return "NOT_READY";
    case AdsShowError::VideoPlayerError: return "VIDEO_PLAYER_ERROR";
    case AdsShowError::InvalidArgument: return "INVALID_ARGUMENT";
    case AdsShowError::AlreadyShowing: return "ALREADY_SHOWING";
    case AdsShowError::InternalError: return "INTERNAL_ERROR";
    case AdsShowError::Unknown: break;
  }
  return "UNKNOWN";
}

// Skipped is the enum's zero value, so a value-initialised state reads "SKIPPED", not "UNKNOWN".
std::string_view AdsCompletionName(AdsShowCompletionState s) {
  switch (s) {
    case AdsShowCompletionState::Skipped: return "SKIPPED";
    case AdsShowCompletionState::Completed: return "COMPLETED";
    case AdsShowCompletionState::Unknown: break;
  }
  return "UNKNOWN";
}

}  // namespace rr
