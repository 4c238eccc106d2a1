// The page's one message (a fault, a refused file, a save the browser could
// not keep): shown until it is dismissed or the next game starts. It may
// offer actions, as buttons after its text (say: download the save now).

/**
 * @typedef {Object} MessageAction
 * @property {string} label
 * @property {() => void} run
 */

/** @param {MessageAction[]} actions */
export function showMessage(page, text, actions = []) {
  page.message = text;
  const element = document.getElementById('message');
  element.hidden = false;
  element.textContent = text;
  for (const action of actions) {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = action.label;
    button.addEventListener('click', () => action.run());
    element.append(' ', button);
  }
}

export function clearMessage(page) {
  page.message = null;
  const element = document.getElementById('message');
  element.hidden = true;
  element.textContent = '';
}
