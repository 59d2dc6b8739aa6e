// The page around the game on a phone: what only the page can do, for the game (web/index.html
// loads this before the game's code, and the game calls into it through `Module`).
//   - the covered edges of the screen (a notch, a home bar), measured on every resize;
//   - sound: the audio context made and started by the first touch, as browsers require, and
//     fed with what the game mixes;
//   - the name field: a real, invisible text input laid over the field the game draws, so that a
//     phone raises its keyboard and everything a keyboard sends reaches the game;
//   - the first touch also asks for fullscreen and a portrait lock where the browser allows.
(function () {
  'use strict';
  const Module = window.Module;
  const canvas = Module.canvas;

  // ---------------------------------------------------------------- covered edges

  // A hidden element padded by the safe-area insets: its computed padding is their value in CSS
  // pixels (env() cannot be read from script otherwise).
  const probe = document.getElementById('insets');
  let pageInsets = [0, 0, 0, 0];  // left, right, bottom, top
  function measureInsets() {
    const style = getComputedStyle(probe);
    pageInsets = ['paddingLeft', 'paddingRight', 'paddingBottom', 'paddingTop']
      .map((side) => Math.max(0, parseFloat(style[side]) || 0));
  }
  measureInsets();
  window.addEventListener('resize', measureInsets);
  window.addEventListener('orientationchange', measureInsets);
  if (window.visualViewport) visualViewport.addEventListener('resize', measureInsets);
  // The insets where they reach into the canvas (a 9:16 column in a wide window touches only
  // the top and bottom edges).
  Module.canvasInsets = function () {
    const r = canvas.getBoundingClientRect();
    const [left, right, bottom, top] = pageInsets;
    return [Math.max(0, left - r.left), Math.max(0, right - (innerWidth - r.right)),
      Math.max(0, bottom - (innerHeight - r.bottom)), Math.max(0, top - r.top)];
  };

  // ---------------------------------------------------------------- sound

  // How far ahead of what is heard the game's mix runs: enough to ride out a slow frame.
  const AudioLead = 0.15;
  const AudioMaxLead = 0.3;
  const audio = {
    rate: 44100,
    channels: 2,
    context: null,
    node: null,
    ready: false,
    paused: false,
    pushed: 0,   // frames handed to the output
    played: 0,   // frames it has played, as it last said
    fallbackBlocks: [],
    fallbackPosition: 0,

    configure(rate, channels) {
      this.rate = rate;
      this.channels = channels;
    },

    // Within a touch: the context is made and started (a browser keeps it silent otherwise).
    unlock() {
      if (!this.context) this.create();
      if (this.context && this.context.state !== 'running' && !this.paused) this.context.resume().catch(() => {});
    },

    create() {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      try {
        this.context = new Context({ sampleRate: this.rate, latencyHint: 'interactive' });
      } catch (e) {
        this.context = new Context();  // a browser that keeps its own rate: played resampled
      }
      const step = this.rate / this.context.sampleRate;
      if (this.context.audioWorklet) {
        this.context.audioWorklet.addModule('audio_worklet.js').then(() => {
          this.node = new AudioWorkletNode(this.context, 'tolvane-player',
            { numberOfInputs: 0, outputChannelCount: [2], processorOptions: { step } });
          this.node.port.onmessage = (event) => { this.played = event.data; };
          this.node.connect(this.context.destination);
          this.ready = true;
        }).catch((error) => console.warn('tolvane: no sound (' + error + ')'));
      } else {
        // Without worklets (an address that is not secure): the older processor node, on this
        // thread, playing the same blocks.
        const node = this.context.createScriptProcessor(1024, 0, 2);
        node.onaudioprocess = (event) => this.playFallback(event.outputBuffer, step);
        node.connect(this.context.destination);
        this.node = node;
        this.ready = true;
      }
    },

    playFallback(buffer, step) {
      const left = buffer.getChannelData(0), right = buffer.getChannelData(1);
      for (let i = 0; i < left.length; i++) {
        const block = this.fallbackBlocks[0];
        if (!block) { left[i] = right[i] = 0; continue; }
        const frame = this.fallbackPosition | 0;
        left[i] = block[2 * frame];
        right[i] = block[2 * frame + 1];
        this.fallbackPosition += step;
        if (this.fallbackPosition >= block.length / 2) {
          this.fallbackPosition -= block.length / 2;
          this.played += block.length / 2;
          this.fallbackBlocks.shift();
        }
      }
    },

    framesWanted() {
      if (!this.ready || this.paused || this.context.state !== 'running') return 0;
      const queued = (this.pushed - this.played) / this.rate;
      if (queued >= AudioLead) return 0;
      return Math.ceil((Math.min(AudioMaxLead, AudioLead * 2) - queued) * this.rate);
    },

    // `samples` is a view of the game's memory: copied before it is handed on.
    push(samples, frames) {
      const block = new Float32Array(samples);
      if (this.node.port) this.node.port.postMessage(block, [block.buffer]);
      else this.fallbackBlocks.push(block);
      this.pushed += frames;
    },

    setPaused(paused) {
      this.paused = paused;
      if (!this.context) return;
      if (paused) this.context.suspend().catch(() => {});
      else this.context.resume().catch(() => {});
    },
  };
  Module.pageAudio = audio;
  document.addEventListener('visibilitychange', () => audio.setPaused(document.hidden));

  // ---------------------------------------------------------------- the first touch

  const wantsFullscreen = matchMedia('(pointer: coarse)').matches;
  let askedFullscreen = false;
  function onGesture() {
    audio.unlock();
    if (wantsFullscreen && !askedFullscreen && document.documentElement.requestFullscreen) {
      askedFullscreen = true;
      document.documentElement.requestFullscreen({ navigationUI: 'hide' })
        .then(() => screen.orientation && screen.orientation.lock ? screen.orientation.lock('portrait') : null)
        .catch(() => {});  // refused, or a browser that cannot: the page plays as it is
    }
    if (audio.context && audio.context.state === 'running' && (askedFullscreen || !wantsFullscreen)) {
      for (const type of GestureEvents) window.removeEventListener(type, onGesture, true);
    }
  }
  // The events a browser counts as the player's own act, which sound and fullscreen need.
  const GestureEvents = ['touchend', 'pointerup', 'mousedown', 'keydown'];
  for (const type of GestureEvents) window.addEventListener(type, onGesture, true);

  // ---------------------------------------------------------------- the name field

  const input = document.getElementById('text-field');
  let composing = false;
  let shownText = '';

  function send(text) {
    if (!Module._tolvane_text_changed) return;
    const size = lengthBytesUTF8(text) + 1, pointer = _malloc(size);
    stringToUTF8(text, pointer, size);
    Module._tolvane_text_changed(pointer);
    _free(pointer);
  }

  Module.pageText = {
    // Each frame, from the game: where the field is (CSS pixels from the canvas's top left),
    // whether it is being edited and what it holds.
    place(shown, x, y, width, height, focused, text) {
      const active = document.activeElement === input;
      if (!shown) {
        if (active) input.blur();
        input.style.display = 'none';
        return;
      }
      const r = canvas.getBoundingClientRect();
      const style = input.style;
      style.display = 'block';
      style.left = (r.left + x) + 'px';
      style.top = (r.top + y) + 'px';
      style.width = width + 'px';
      style.height = height + 'px';
      // The game ended the edit itself (a tap elsewhere it saw, its screen closing).
      if (active && !focused) input.blur();
      // What the game kept of it (cut to its limit, cleaned) goes back, unless a composition is
      // still open.
      if (!composing && text !== shownText) {
        shownText = text;
        if (input.value !== text) input.value = text;
      }
    },
    hasFocus() { return document.activeElement === input; },
  };

  input.addEventListener('focus', () => {
    if (!Module._tolvane_text_focus || !Module._tolvane_text_focus()) {
      input.blur();
      return;
    }
    const end = input.value.length;
    input.setSelectionRange(end, end);
  });
  input.addEventListener('blur', () => {
    composing = false;
    if (Module._tolvane_text_end) Module._tolvane_text_end();
  });
  input.addEventListener('compositionstart', () => { composing = true; });
  input.addEventListener('compositionend', () => {
    composing = false;
    send(input.value);
  });
  input.addEventListener('input', (event) => {
    if (!composing && !event.isComposing) send(input.value);
  });
  input.addEventListener('keydown', (event) => {
    if (event.key === 'Enter' || event.key === 'Escape') {
      event.preventDefault();
      input.blur();
    }
  });
  // The game's canvas keeps touches from moving the focus, so a tap anywhere else ends the edit
  // here.
  function tapElsewhere(event) {
    if (document.activeElement === input && event.target !== input) input.blur();
  }
  window.addEventListener('touchstart', tapElsewhere, true);
  window.addEventListener('mousedown', tapElsewhere, true);
})();
