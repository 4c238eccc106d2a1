// The PC speaker as one oscillator of the page's audio.

/**
 * @typedef {Object} Sound
 * @property {(hertz: number) => void} tone  a tone until the next; 0 stops it
 * @property {(hertz: number, seconds: number) => void} beep  a tone for a time
 */

/** @returns {Sound} */
export function createSound() {
  let audio = null;
  let oscillator = null;
  const sound = {
    tone(hertz) {
      try {
        if (oscillator) { oscillator.stop(); oscillator = null; }
        if (hertz <= 0) return;
        audio = audio || new AudioContext();
        oscillator = audio.createOscillator();
        oscillator.type = 'square';
        oscillator.frequency.value = hertz;
        const gain = audio.createGain();
        gain.gain.value = 0.05;
        oscillator.connect(gain).connect(audio.destination);
        oscillator.start();
      } catch { /* no sound here */ }
    },
    beep(hertz, seconds) {
      sound.tone(hertz);
      setTimeout(() => sound.tone(0), seconds * 1000);
    },
  };
  return sound;
}
