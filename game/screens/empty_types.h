// Two types a scene may carry that hold nothing and take part in nothing.
#pragma once

#include "engine/core/object.h"

namespace feltline {

class PlainRecordClass {};

class MarkerBehaviour : public eng::Behaviour {};

}  // namespace feltline
