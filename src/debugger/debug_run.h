// Running the machine an instruction at a time: a single step, and the DebugRun mode.
#pragma once

// Takes an interrupt that has just come due, or else runs one instruction.
void Debugger_StepInstruction();

// Moves the PC past an instruction without running it.
void Debugger_SkipInstruction();

enum class DebugRunResult { Continue, Stop };

// Runs until a stop condition holds, asking after every instruction. Gives Continue at the end of
// the frame, and after resetting a crashed CPU, so that the caller can look after its window.
DebugRunResult Debugger_RunFrame();
