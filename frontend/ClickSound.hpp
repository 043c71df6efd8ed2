#pragma once

// Plays the interface click through the live sound manager; without one, nothing.
void playClick();
