// The page's state: one object, made once by the page (page.js) and passed
// to every module that needs it. No module keeps state of its own.

/**
 * The game being played.
 * @typedef {Object} Game
 * @property {string} name   the game's name (NAME of NAME.DA1), upper case
 * @property {string} key    the name its saves are kept under in the browser
 * @property {string} dir    its folder in the in-browser file system
 * @property {Map<string, Uint8Array>} files  its files, by name
 * @property {Object|null} module  the emscripten module running it
 * @property {import('./bridge.js').Bridge|null} bridge  the bridge to it
 * @property {number|null} over  null while it runs, else the exit status
 * @property {Uint8Array|null} kept  the state at the last prompt (app.js)
 * @property {Uint8Array} [keptStored]  the last of them the browser has kept
 * @property {number} [keptEnd]  the transcript's size at that prompt
 * @property {number} [keptLength]  the transcript's bytes the browser has kept
 * @property {string} [keptWriter]  the name of this run's writes of it
 * @property {string} [keptAfter]  the writer of the last kept game this run knows of
 * @property {Promise|null} [keeping]  the writes of the kept state under way
 * @property {Error|null} [keptFault]  why the browser could not keep it
 * @property {boolean} [finished]  ended, or left for another game: no more is kept
 * @property {Object[]} [recent]  the last text, status and clear events, kept with it
 * @property {Object[]|null} [replay]  the recent events of a resumed game, to show again
 */

/**
 * The settings the player chose, remembered in the browser (settings.js).
 * @typedef {Object} Settings
 * @property {'screen'|'reader'|null} view  null: the page chooses by the window's width
 * @property {number} textSize  the reader's text size in CSS px
 * @property {'game'|'light'|'dark'|'contrast'|null} theme  null: by the system's preference
 */

/**
 * @typedef {Object} PageState
 * @property {Game|null} game  the game being played
 * @property {'screen'|'reader'} view  the view shown
 * @property {Settings} settings
 * @property {string[]} history  the commands typed, oldest first, 100 kept
 * @property {{index: number|null, unsent: string}} recall  the command field's recall:
 *   the index in `history` shown (null: none), and what was typed before it began
 * @property {string|null} message  the one dismissible message shown, or null
 * @property {import('./events.js').Events} events  the game's events, fanned out to the views
 * @property {import('./sound.js').Sound} sound  the PC speaker
 * @property {URLSearchParams} params  the page's URL parameters
 */

export const HistoryLength = 100;

/** @returns {PageState} */
export function createPageState(params, events, sound, settings) {
  return {
    game: null, view: 'screen', settings, history: [], recall: { index: null, unsent: '' }, message: null,
    events, sound, params,
  };
}
