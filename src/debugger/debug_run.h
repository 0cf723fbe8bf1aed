// Running the machine an instruction at a time: a single step, and the DebugRun mode.
#pragma once

// Takes an interrupt that has just come due, or else runs one instruction.
void Debugger_StepInstruction();

// Moves the PC past an instruction without running it.
void Debugger_SkipInstruction();

enum class DebugRunResult { Continue, Stop };

// Runs until a stop condition holds or `userStops` says so; both are asked after every instruction.
// Gives Continue at the end of the frame, so that the caller looks after its window once a frame.
DebugRunResult Debugger_RunFrame(bool (*userStops)());
