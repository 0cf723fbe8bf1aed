// The small panels beside the registers: breakpoints, interrupt breaks and the floppy's registers.
// Each is laid out from ImGui's cursor, under a title that the page provides.
#pragma once

void Debugger_ShowBreakpointList();
void Debugger_ShowIrqBreaks();
void Debugger_ShowFdcFields();
void Debugger_ShowDmaFields();
