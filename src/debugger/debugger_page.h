// The debugger page: lays out the panes and hands keys and clicks to the debugger's commands.
#pragma once

// Run: clear the screen, hide the pages and enter the DebugRun mode.
enum class DebuggerRequest { None, Run };

void Debugger_Open();
DebuggerRequest Debugger_DialogProc();
