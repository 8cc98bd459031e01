#pragma once

namespace sdk {

// Registers the SDK's scene components and its settings asset. Safe to call more than once.
void RegisterSdkComponents();

}  // namespace sdk
