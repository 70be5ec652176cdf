#pragma once

/// The layer of ragdoll limbs. A falling defender's limbs touch nearby pickups and obstacles as
/// they fall; those contacts are not the runner's, so every track trigger ignores this layer.
inline constexpr int kRagdollLayer = 8;
