#pragma once

// The replay page's script and style sheet, kept as replay_page.js and
// replay_page.css and built into the tool as text.
extern const char* const kReplayScript;
extern const char* const kReplayStyle;
