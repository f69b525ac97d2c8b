// The engine in WebAssembly: renders patch files to the exact WAV images the
// desktop program and vortsg-render make, byte for byte.

/** An engine holds what a running program holds between Generates: each
 * renderer's noise and the numeric mode after a MELKO render. A new or reset
 * engine renders as a freshly started program; successive renders continue as
 * successive Generates do. */
export interface Engine {
  readonly version: string;
  /** The WAV image (44-byte header, 16-bit mono samples at 32000 Hz) of a
   * patch: the bytes of a patch file, 123 for a VORT patch, any other size of
   * at least 103 a MELKO patch of its first 103. Throws an Error carrying the
   * engine's message when the render faults. */
  renderWav(patch: Uint8Array): Uint8Array;
  /** The patch `vortsg-render --random CATEGORY --seed SEED` draws. */
  randomPatch(category: string, kind: "vort" | "melko", seed: number | bigint): Uint8Array;
  /** The patch moved a little, as Mutate moves it. */
  mutatePatch(patch: Uint8Array, seed: number | bigint): Uint8Array;
  /** The categories of randomPatch, in menu order. */
  categories(): string[];
  /** Back to the state of a new engine. */
  reset(): void;
  /** Releases the engine's memory; it cannot be used afterwards. */
  free(): void;
}

export function createEngine(): Promise<Engine>;

export interface ControlRow {
  name: string;
  undoName: string;
  kind: "slider" | "edit" | "wave" | "flanger" | "mode" | "notes";
  max: number;
  melkoOnly: boolean;
}

export interface ControlState {
  mode: 0 | 1;
  positions: number[];
  labels: string[];
  waveIndex: number;
  waveText: string;
  Edit1: string;
  Edit2: string;
  Edit3: string;
  flanger: boolean;
  /** The note grid's two columns, as the window's grid shows them. */
  noteNames: string[];
  noteValues: string[];
  /** What each step box shows: 2 * step, + 1 for the P box. */
  stepBoxes: (0 | 1)[];
}

export interface WaveFigures {
  samples: number;
  seconds: number;
  /** null for a silent sound (-inf dBFS). */
  peakDbfs: number | null;
  rmsDbfs: number | null;
  clippedSamples: number;
  clippedRunCount: number;
  /** [first sample, length], longest first. */
  longestClippedRuns: [number, number][];
}

/** The desktop dialog's controls as one value: each change stored as its
 * control's handler stores it, and patch() the bytes Save writes. */
export interface Controls {
  readonly table: ControlRow[];
  state(): ControlState;
  setSlider(index: number, position: number): void;
  setControl(name: "ComboBox1" | "CheckBox11" | "Mode", value: number): void;
  /** An edit field's text, read as the desktop's edit fields read it; throws
   * for a text that is no integer, changing nothing. */
  setEdit(name: "Edit1" | "Edit2" | "Edit3", text: string): void;
  setNote(step: number, value: number): void;
  noteKey(step: number, column: 0 | 1, key: string): void;
  /** A click on a step's A (0) or P (1) box: toggles its flag. */
  toggleStep(step: number, which: 0 | 1): void;
  /** Keeps the controls as they stand; returns a number for putBack. */
  keep(): number;
  /** Puts kept controls back in place and forgets them. Throws for a number
   * not kept. */
  putBack(kept: number): void;
  forget(kept: number): void;
  patch(): Uint8Array;
  /** Sets the controls from a patch as Load does, or (byHand) as a person
   * sets each one, which a drawn or moved patch takes. Throws, changing
   * nothing, for bytes that are no patch the controls can show. */
  load(patch: Uint8Array, byHand?: boolean): void;
  /** The patch as `vortsg-render --emit-c NAME` prints it; "" when name is
   * no C identifier. */
  cArray(patch: Uint8Array, name: string): string;
  figures(wav: Uint8Array): WaveFigures;
}

export function createControls(): Promise<Controls>;
