// The Motorola 68000, as the rest of the program sees it: its registers, the call that runs it for
// a budget of cycles (a slice), and the controls that devices, the scheduler and the debugger use.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "cpu/regions.h"

// The status register.
inline constexpr uint16_t kSrCarry = 0x0001;
inline constexpr uint16_t kSrOverflow = 0x0002;
inline constexpr uint16_t kSrZero = 0x0004;
inline constexpr uint16_t kSrNegative = 0x0008;
inline constexpr uint16_t kSrExtend = 0x0010;
inline constexpr uint16_t kSrInterruptMask = 0x0700;
inline constexpr int kSrInterruptMaskShift = 8;
inline constexpr uint16_t kSrSupervisor = 0x2000;
inline constexpr uint16_t kSrTrace = 0x8000;

struct CpuContext {
  RegionSet current;  // a copy of `supervisor` or `user`, as SR.S says
  RegionSet supervisor;
  RegionSet user;
  void (*resetHandler)() = nullptr;  // what the RESET instruction does to the peripherals

  std::array<uint32_t, 16> registers{};  // D0-D7, then A0-A7
  uint32_t otherStackPointer = 0;        // USP in supervisor mode, SSP in user mode
  uint32_t pc = 0;                       // stale inside Cpu_Execute
  int32_t frameCycle = 0;                // cycles since the video frame began, between slices

  // Byte 0: bit n is set while level n is requested, bit 0 while the CPU is stopped.
  // Bytes 1-7: the vector number of each level's request.
  std::array<uint8_t, 8> interrupts{};
  uint16_t sr = 0;  // the condition codes are stale inside Cpu_Execute

  uint32_t& d(unsigned n) { return registers[n]; }
  uint32_t& a(unsigned n) { return registers[8 + n]; }
  int InterruptMask() const { return (sr & kSrInterruptMask) >> kSrInterruptMaskShift; }
  void SetInterruptMask(int level) {
    sr = (sr & ~kSrInterruptMask) | level << kSrInterruptMaskShift;
  }
};

extern CpuContext g_cpu;

// Fills the opcode table. Call it once, before the first slice.
void Cpu_BuildOpcodeTable();

// Loads the stack pointer and the PC from address 0. Gives 0 when the CPU runs, -1 for an odd PC
// and 1 when there are no vectors (both leave it halted) or it is inside a slice.
int Cpu_Reset();

// What Cpu_Execute returns; a RESET with no reset handler returns its own address instead.
inline constexpr uint32_t kCpuSliceDone = 0x80000000;
inline constexpr uint32_t kCpuLostProgram = 0x80000001;  // the PC is in no fetch region
inline constexpr uint32_t kCpuHalted = 0xFFFFFFFF;

// Runs at least one instruction, until `cycles` are spent or something ends the slice early, and
// adds the cycles used to g_cpu.frameCycle. A stopped CPU just lets the time pass.
uint32_t Cpu_Execute(int32_t cycles);

// A slice of one instruction for the debugger, even of one that takes no time.
uint32_t Cpu_Step();

inline constexpr int kNonMaskableLevel = 7;
inline constexpr int kAutovector = -1;
inline constexpr int kSpuriousVector = -2;

enum class InterruptRequest { Accepted = 0, AlreadyPending = 1, BadArgument = 2 };

// Requests level 1-7, between slices or from a device. Level 7 cannot be masked.
InterruptRequest Cpu_RaiseInterrupt(int level, int vector);

// Between slices: takes the request that the next slice would take first, if there is one.
void Cpu_TakePendingInterrupt();

// --- For a device, while the CPU is calling it. Harmless between slices. ---

extern int32_t g_savedCycles;  // cycles left in the slice minus one; -1 between slices
extern bool& g_ioAccessMark;   // set once the current instruction has reached a device

void Cpu_AddWaitStates(int32_t cycles);  // lengthens the access in progress
void Cpu_SignalBusError();               // the access in progress faults when the device returns
void Cpu_ReleaseTimeslice();             // the slice ends after the current instruction
int32_t Cpu_ReadFrameCycle();            // the cycle time of the access in progress
uint32_t Cpu_ReadPc();

// Makes cycle times count from now, and returns the time that was reached.
int32_t Cpu_RestartFrameCycle();
int32_t Cpu_FrameCycleControl(bool restart);

// --- For another bus master, between slices. ---

// While the STE's blitter has the bus, the CPU can do nothing that needs it, which is everything:
// a slice only lets its time pass, and no interrupt is taken.
void Cpu_SetBusHeld(bool held);
bool Cpu_IsBusHeld();

// The master's own word accesses, through the supervisor's map at the master's cycle time. They
// never fault: where nothing answers, a read gives ones and a write goes nowhere.
uint16_t Cpu_MasterReadWord(uint32_t address, int32_t cycle);
void Cpu_MasterWriteWord(uint32_t address, uint16_t data, int32_t cycle);

// --- For the debugger, between slices. ---

size_t Cpu_GetContextSize();
void Cpu_GetContext(CpuContext& destination);
void Cpu_SetContext(const CpuContext& source);

// Whether a STOP has the CPU wait for an interrupt. A halted CPU waits for a reset instead.
bool Cpu_IsStopped();

inline constexpr uint32_t kCpuUnmapped = 0xFFFFFFFF;

// Accesses that reach devices but take no time and never fault. Both give kCpuUnmapped where no
// region holds the address.
uint32_t Cpu_DebugReadWord(uint32_t address);
uint32_t Cpu_DebugWriteByte(uint32_t address, uint8_t data);

// Set while an opcode that a MOVE fetched ahead waits to run. Whoever moves the PC clears it.
extern bool g_prefetchPending;
