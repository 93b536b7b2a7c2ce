#pragma once
// The bot base as the modules above it see it.

namespace game::bots {

/// Registers the bot base's classes (idempotent).
void registerBaseTypes();

}  // namespace game::bots
