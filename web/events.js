// The game's events, fanned out to the views. Each event is an object with
// a `type`:
//   screen  { cells, column, row, cursor }  the 80x25 screen (bridge.present;
//           cells is the game's memory, valid during the call)
//   text, status, clear, input, bell, wait, end: the objects of `talvo
//           --json` (docs/protocol.md), as the game writes them
// Views subscribe with a function of the event.

/**
 * @typedef {Object} Events
 * @property {(view: (event: Object) => void) => void} subscribe
 * @property {(event: Object) => void} emit
 */

/** @returns {Events} */
export function createEvents() {
  const views = [];
  return {
    subscribe(view) { views.push(view); },
    emit(event) { for (const view of views) view(event); },
  };
}
