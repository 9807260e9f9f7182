#pragma once
// The attribution SDK as the game uses it. This base is the desktop's stub:
// it logs each call at debug level and does nothing else.

#include <string>

#include "platform/Log.h"

namespace garrison {

class AttributionSdk {
 public:
  virtual ~AttributionSdk() = default;
  // Gets the SDK's instance for the API key and connects it.
  virtual void Connect(const std::string& apiKey) { Log::Debug("Attribution: connect with key " + apiKey); }
};

}  // namespace garrison
