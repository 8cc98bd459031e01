#pragma once

namespace engine {

// Whether a query sees trigger colliders. Queries see them unless told otherwise.
enum class QueryTriggers { Collide, Ignore };

}  // namespace engine
