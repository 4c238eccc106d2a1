// The page's one message (a fault, a refused file, a save the browser could
// not keep): shown until it is dismissed, the next command is played or the
// next game starts. It may offer actions, as buttons after its text (say:
// download the save now); a message with actions stays until it is
// dismissed or an action is taken.

/**
 * @typedef {Object} MessageAction
 * @property {string} label
 * @property {() => void} run
 */

/** @param {MessageAction[]} actions */
export function showMessage(page, text, actions = []) {
  page.message = text;
  page.messageActions = actions.length > 0;
  document.getElementById('message').hidden = false;
  document.getElementById('message-text').textContent = text;
  const buttons = document.getElementById('message-actions');
  buttons.textContent = '';
  for (const action of actions) {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = action.label;
    button.addEventListener('click', () => action.run());
    buttons.append(' ', button);
  }
}

export function clearMessage(page) {
  page.message = null;
  page.messageActions = false;
  document.getElementById('message').hidden = true;
  document.getElementById('message-text').textContent = '';
  document.getElementById('message-actions').textContent = '';
}
