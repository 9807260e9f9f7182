#pragma once
// The analytics SDK as the game uses it. This base is the desktop's stub: it
// logs each call at debug level and does nothing else.

#include "platform/Log.h"

namespace garrison {

class AnalyticsSdk {
 public:
  virtual ~AnalyticsSdk() = default;
  virtual void Initialize() { Log::Debug("Analytics: initialise"); }
};

}  // namespace garrison
