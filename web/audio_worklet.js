// The game's sound on the browser's audio thread: blocks of interleaved stereo that the page
// mixed ahead of time are played in order. When none is waiting the output is silent, and the
// page is told now and then how far playing has come, so it knows how much to mix next.
class TolvanePlayer extends AudioWorkletProcessor {
  constructor(options) {
    super();
    this.blocks = [];
    this.position = 0;  // frames into the first block, with the fraction a rate change leaves
    // Source frames per output frame: 1 unless the browser would not run at the game's rate.
    this.step = options.processorOptions.step;
    this.played = 0;
    this.quanta = 0;
    this.port.onmessage = (event) => this.blocks.push(event.data);
  }

  process(inputs, outputs) {
    const left = outputs[0][0];
    const right = outputs[0][1] ?? left;
    for (let i = 0; i < left.length; i++) {
      const block = this.blocks[0];
      if (!block) {
        left[i] = right[i] = 0;
        continue;
      }
      const frame = this.position | 0;
      left[i] = block[2 * frame];
      right[i] = block[2 * frame + 1];
      this.position += this.step;
      const frames = block.length / 2;
      if (this.position >= frames) {
        this.position -= frames;
        this.played += frames;
        this.blocks.shift();
      }
    }
    if (++this.quanta >= 8) {
      this.quanta = 0;
      this.port.postMessage(this.played + (this.position | 0));
    }
    return true;
  }
}

registerProcessor('tolvane-player', TolvanePlayer);
