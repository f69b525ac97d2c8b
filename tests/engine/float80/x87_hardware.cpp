/*
 * Runs the x87 operations on the processor's own unit through GCC inline assembly, so their
 * results and flags can be set against the software model. Each assembly block saves the caller's
 * control word, loads the unit's own, clears pending exceptions, runs one instruction and reads
 * the status word before restoring the caller's control word. The helpers in the anonymous
 * namespace do the assembly and return the status word; the HardwareX87 methods pass them control_
 * and OR the raised exception bits into flags_ through collect. The memory-operand forms are
 * templates, instantiated here for float, double, 16-bit and 32-bit integers.
 */
#include "x87_hardware.h"

namespace vortsg {

// Each block: save the caller's control word, load ours, clear the flags, run,
// read the status word, put the caller's control word back.
#define X87_BEGIN "fnstcw %[saved]\n\tfldcw %[cw]\n\tfnclex\n\t"
// Only the control word is restored; the exception bits this block raised stay set in the status
// word until the next block's fnclex.
#define X87_END "fldcw %[saved]"
// The blocks push at most two values, and every block pops all it pushed, so the register stack
// has the same depth after each block as before.
#define X87_CLOBBERS "st", "st(1)", "memory"

namespace {

// a OP b with both on the stack: st(0) = a, st(1) = b.
#define X87_STACK_BINARY(name, insn)                                                        \
  Float80 name##Registers(std::uint16_t cw, Float80 a, Float80 b, std::uint16_t& sw) {      \
    Float80 r{};                                                                            \
    std::uint16_t saved;                                                                    \
    asm volatile(X87_BEGIN                                                                  \
                 "fldt %[b]\n\tfldt %[a]\n\t" insn                                          \
                 " %%st(1), %%st\n\tfnstsw %[sw]\n\tfstpt %[r]\n\tfstp %%st(0)\n\t" X87_END \
                 : [r] "=m"(r), [sw] "=m"(sw), [saved] "=m"(saved)                          \
                 : [cw] "m"(cw), [a] "m"(a), [b] "m"(b)                                     \
                 : X87_CLOBBERS);                                                           \
    return r;                                                                               \
  }

// Each expansion defines a helper such as addRegisters; the instruction leaves st(0) = a op b, so
// sub and div give a − b and a / b. The result is then stored and popped, and b is popped after
// it.
X87_STACK_BINARY(add, "fadd")
X87_STACK_BINARY(sub, "fsub")
X87_STACK_BINARY(mul, "fmul")
X87_STACK_BINARY(div, "fdiv")

enum class MemoryForm { Add, Sub, SubReversed, Mul, Div, DivReversed };

// st(0) = a, then the instruction with the memory operand m.
#define X87_WITH_MEMORY(insn)                                                                   \
  asm volatile(X87_BEGIN "fldt %[a]\n\t" insn " %[m]\n\tfnstsw %[sw]\n\tfstpt %[r]\n\t" X87_END \
               : [r] "=m"(r), [sw] "=m"(sw), [saved] "=m"(saved)                                \
               : [cw] "m"(cw), [a] "m"(a), [m] "m"(m)                                           \
               : X87_CLOBBERS)

// The prefix selects a floating operand ("f") or an integer one ("fi"). The AT&T suffix selects
// the width: "s" is a 32-bit float or a 16-bit integer, and "l" is a 64-bit float or a 32-bit
// integer. The reversed forms compute m − st(0) and m / st(0).
#define X87_MEMORY_FORMS(prefix, suffix)     \
  switch (form) {                            \
    case MemoryForm::Add:                    \
      X87_WITH_MEMORY(prefix "add" suffix);  \
      break;                                 \
    case MemoryForm::Sub:                    \
      X87_WITH_MEMORY(prefix "sub" suffix);  \
      break;                                 \
    case MemoryForm::SubReversed:            \
      X87_WITH_MEMORY(prefix "subr" suffix); \
      break;                                 \
    case MemoryForm::Mul:                    \
      X87_WITH_MEMORY(prefix "mul" suffix);  \
      break;                                 \
    case MemoryForm::Div:                    \
      X87_WITH_MEMORY(prefix "div" suffix);  \
      break;                                 \
    case MemoryForm::DivReversed:            \
      X87_WITH_MEMORY(prefix "divr" suffix); \
      break;                                 \
  }

// The operand width is chosen from M at compile time; the final branch serves the remaining type,
// which the instantiations at the end of the file make std::int32_t.
template <MemoryOperand M>
Float80 memoryForm(MemoryForm form, std::uint16_t cw, Float80 a, M m, std::uint16_t& sw) {
  Float80 r{};
  std::uint16_t saved;
  if constexpr (std::same_as<M, float>) {
    X87_MEMORY_FORMS("f", "s")
  } else if constexpr (std::same_as<M, double>) {
    X87_MEMORY_FORMS("f", "l")
  } else if constexpr (std::same_as<M, std::int16_t>) {
    X87_MEMORY_FORMS("fi", "s")
  } else {
    X87_MEMORY_FORMS("fi", "l")
  }
  return r;
}

// Loads a memory operand and stores it as 80 bits.
#define X87_LOAD(name, insn, Type)                                                \
  Float80 name##Load(std::uint16_t cw, Type v, std::uint16_t& sw) {               \
    Float80 r{};                                                                  \
    std::uint16_t saved;                                                          \
    asm volatile(X87_BEGIN insn " %[v]\n\tfnstsw %[sw]\n\tfstpt %[r]\n\t" X87_END \
                 : [r] "=m"(r), [sw] "=m"(sw), [saved] "=m"(saved)                \
                 : [cw] "m"(cw), [v] "m"(v)                                       \
                 : X87_CLOBBERS);                                                 \
    return r;                                                                     \
  }

// Every one of these widths converts exactly into the 64-bit significand, so the loaded values do
// not depend on the rounding or precision control.
X87_LOAD(int16, "filds", std::int16_t)
X87_LOAD(int32, "fildl", std::int32_t)
X87_LOAD(int64, "fildll", std::int64_t)
X87_LOAD(float, "flds", float)
X87_LOAD(double, "fldl", double)

// Loads an 80-bit value and stores it popping into a memory operand.
#define X87_STORE(name, insn, Type)                                                 \
  Type name##Store(std::uint16_t cw, Float80 a, std::uint16_t& sw) {                \
    Type r{};                                                                       \
    std::uint16_t saved;                                                            \
    asm volatile(X87_BEGIN "fldt %[a]\n\t" insn " %[r]\n\tfnstsw %[sw]\n\t" X87_END \
                 : [r] "=m"(r), [sw] "=m"(sw), [saved] "=m"(saved)                  \
                 : [cw] "m"(cw), [a] "m"(a)                                         \
                 : X87_CLOBBERS);                                                   \
    return r;                                                                       \
  }

X87_STORE(float, "fstps", float)
X87_STORE(double, "fstpl", double)
X87_STORE(int16, "fistps", std::int16_t)
X87_STORE(int32, "fistpl", std::int32_t)
X87_STORE(int64, "fistpll", std::int64_t)

Float80 roundToIntegerRegister(std::uint16_t cw, Float80 a, std::uint16_t& sw) {
  // frndint rounds st(0) to an integer under the rounding field alone; the precision control does
  // not apply to it.
  Float80 r{};
  std::uint16_t saved;
  asm volatile(X87_BEGIN "fldt %[a]\n\tfrndint\n\tfnstsw %[sw]\n\tfstpt %[r]\n\t" X87_END
               : [r] "=m"(r), [sw] "=m"(sw), [saved] "=m"(saved)
               : [cw] "m"(cw), [a] "m"(a)
               : X87_CLOBBERS);
  return r;
}

// Compares st(0) = a with st(1) = b and pops both.
#define X87_COMPARE(name, insn)                                                             \
  std::uint16_t name##Status(std::uint16_t cw, Float80 a, Float80 b) {                      \
    std::uint16_t sw;                                                                       \
    std::uint16_t saved;                                                                    \
    asm volatile(X87_BEGIN "fldt %[b]\n\tfldt %[a]\n\t" insn "\n\tfnstsw %[sw]\n\t" X87_END \
                 : [sw] "=m"(sw), [saved] "=m"(saved)                                       \
                 : [cw] "m"(cw), [a] "m"(a), [b] "m"(b)                                     \
                 : X87_CLOBBERS);                                                           \
    return sw;                                                                              \
  }

// Both pop a and b and report the result in C0, C2 and C3. fcompp raises invalid for any NaN
// operand, while fucompp raises it only for a signaling NaN.
X87_COMPARE(compare, "fcompp")
X87_COMPARE(compareQuiet, "fucompp")

Ordering orderingOf(std::uint16_t sw) {
  // These are the condition bits the compares set: none for a > b, C0 for a < b, C3 for equal, and
  // all three for unordered. Any other combination also maps to Unordered.
  constexpr std::uint16_t kC0 = 0x0100, kC2 = 0x0400, kC3 = 0x4000;
  switch (sw & (kC0 | kC2 | kC3)) {
    case 0:
      return Ordering::Greater;
    case kC0:
      return Ordering::Less;
    case kC3:
      return Ordering::Equal;
    default:
      return Ordering::Unordered;
  }
}

}  // namespace

// Defines a public method that runs a helper under control_ and ORs its exception bits into
// flags_. Flags therefore accumulate across calls until clearFlags is called.
#define FORWARD(Result, method, params, call) \
  Result HardwareX87::method params {         \
    std::uint16_t sw;                         \
    const Result r = call;                    \
    collect(sw);                              \
    return r;                                 \
  }

// The conversions to integers round under the control word's rounding field: 2.5 stores as 2 under
// nearest-even, and 2.9 stores as 2 under toward-zero.
FORWARD(Float80, fromInt16, (std::int16_t v), int16Load(control_, v, sw))
FORWARD(Float80, fromInt32, (std::int32_t v), int32Load(control_, v, sw))
FORWARD(Float80, fromInt64, (std::int64_t v), int64Load(control_, v, sw))
FORWARD(Float80, fromFloat, (float v), floatLoad(control_, v, sw))
FORWARD(Float80, fromDouble, (double v), doubleLoad(control_, v, sw))
FORWARD(Float80, add, (Float80 a, Float80 b), addRegisters(control_, a, b, sw))
FORWARD(Float80, sub, (Float80 a, Float80 b), subRegisters(control_, a, b, sw))
FORWARD(Float80, mul, (Float80 a, Float80 b), mulRegisters(control_, a, b, sw))
FORWARD(Float80, div, (Float80 a, Float80 b), divRegisters(control_, a, b, sw))
FORWARD(float, toFloat, (Float80 v), floatStore(control_, v, sw))
FORWARD(double, toDouble, (Float80 v), doubleStore(control_, v, sw))
FORWARD(std::int16_t, toInt16, (Float80 v), int16Store(control_, v, sw))
FORWARD(std::int32_t, toInt32, (Float80 v), int32Store(control_, v, sw))
FORWARD(std::int64_t, toInt64, (Float80 v), int64Store(control_, v, sw))
FORWARD(Float80, roundToInteger, (Float80 v), roundToIntegerRegister(control_, v, sw))

#define MEMORY_FORWARD(method, params, form, a, m)                      \
  template <MemoryOperand M>                                            \
  Float80 HardwareX87::method params {                                  \
    std::uint16_t sw;                                                   \
    const Float80 r = memoryForm(MemoryForm::form, control_, a, m, sw); \
    collect(sw);                                                        \
    return r;                                                           \
  }

MEMORY_FORWARD(add, (Float80 a, M b), Add, a, b)
MEMORY_FORWARD(sub, (Float80 a, M b), Sub, a, b)
MEMORY_FORWARD(sub, (M a, Float80 b), SubReversed, b, a)
MEMORY_FORWARD(mul, (Float80 a, M b), Mul, a, b)
MEMORY_FORWARD(div, (Float80 a, M b), Div, a, b)
MEMORY_FORWARD(div, (M a, Float80 b), DivReversed, b, a)

#define INSTANTIATE(M)                           \
  template Float80 HardwareX87::add(Float80, M); \
  template Float80 HardwareX87::sub(Float80, M); \
  template Float80 HardwareX87::sub(M, Float80); \
  template Float80 HardwareX87::mul(Float80, M); \
  template Float80 HardwareX87::div(Float80, M); \
  template Float80 HardwareX87::div(M, Float80);

INSTANTIATE(float)
INSTANTIATE(double)
INSTANTIATE(std::int16_t)
INSTANTIATE(std::int32_t)

Ordering HardwareX87::compare(Float80 a, Float80 b) {
  // One status word serves twice: its exception bits go into the flags, and its condition bits
  // give the ordering.
  const std::uint16_t sw = compareStatus(control_, a, b);
  collect(sw);
  return orderingOf(sw);
}

// The only difference from compare is fucompp, so a quiet NaN yields Unordered without adding the
// invalid flag.
Ordering HardwareX87::compareQuiet(Float80 a, Float80 b) {
  const std::uint16_t sw = compareQuietStatus(control_, a, b);
  collect(sw);
  return orderingOf(sw);
}

}  // namespace vortsg
