// The player's settings (state.js: Settings), remembered in the browser's
// localStorage. A setting never chosen is null: the page decides.
const StorageKey = 'talvo.settings';

/** @returns {import('./state.js').Settings} */
export function loadSettings() {
  const settings = { view: null, textSize: null, theme: null };
  try {
    const stored = JSON.parse(localStorage.getItem(StorageKey) || '{}');
    if (stored.view === 'screen' || stored.view === 'reader') settings.view = stored.view;
    if (Number.isFinite(stored.textSize)) settings.textSize = stored.textSize;
    if (['game', 'light', 'dark', 'contrast'].includes(stored.theme)) settings.theme = stored.theme;
  } catch { /* none remembered, or storage is off */ }
  return settings;
}

export function saveSettings(settings) {
  try {
    localStorage.setItem(StorageKey, JSON.stringify(settings));
  } catch { /* storage is off: the choice lasts as long as the page */ }
}

export const PhoneWidth = 700;  // CSS px: below it the reader view is the default

// The view the page opens with: ?view= in the link, else the one chosen
// last, else the reader below PhoneWidth and the screen above.
export function firstView(page) {
  const asked = page.params.get('view');
  if (asked === 'screen' || asked === 'reader') return asked;
  if (page.settings.view) return page.settings.view;
  return window.innerWidth < PhoneWidth ? 'reader' : 'screen';
}

// The theme in use: the one chosen, else the system's preference (high
// contrast, light) or the game's own colours.
export function themeOf(settings) {
  if (settings.theme) return settings.theme;
  if (matchMedia('(prefers-contrast: more)').matches) return 'contrast';
  if (matchMedia('(prefers-color-scheme: light)').matches) return 'light';
  return 'game';
}

export const DefaultTextSize = 18;

// The settings on the page: the theme, the reader's text size, the controls.
export function applySettings(page) {
  document.body.dataset.theme = themeOf(page.settings);
  const size = page.settings.textSize || DefaultTextSize;
  document.documentElement.style.setProperty('--reader-size', size + 'px');
  document.getElementById('text-size').value = String(size);
  document.getElementById('theme').value = page.settings.theme || '';
}

// Puts the keyboard back in the game: the command field of the reader, or
// the screen.
export function focusGame(page) {
  const target = document.getElementById(page.view === 'reader' ? 'command' : 'screen');
  target.focus({ preventScroll: page.view === 'screen' });
}

// Shows one view; `remember` keeps the choice for the next visit.
export function setView(page, view, remember) {
  page.view = view;
  document.body.dataset.view = view;
  document.getElementById('screen-view').hidden = view !== 'screen';
  document.getElementById('reader-view').hidden = view !== 'reader';
  document.getElementById('view-screen').setAttribute('aria-pressed', String(view === 'screen'));
  document.getElementById('view-reader').setAttribute('aria-pressed', String(view === 'reader'));
  if (remember) {
    page.settings.view = view;
    saveSettings(page.settings);
  }
}
